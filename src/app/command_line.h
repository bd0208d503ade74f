#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct TimedScreenshot {
    double seconds = 0.0;
    std::filesystem::path file;
};

// `corvantis prefs set KEY TYPE VALUE` and `corvantis prefs delete KEY`.
struct PrefsEdit {
    enum class Kind { Set, Delete };
    Kind kind = Kind::Set;
    std::string key;
    std::variant<int, double, std::string> value;  // what Set writes
};

// The longest run the command line asks for: a week of game time, in seconds or frames.
inline constexpr double kMaxRunSeconds = 7 * 24 * 3600;
inline constexpr long kMaxRunFrames = 7L * 24 * 3600 * 60;

struct Options {
    enum class Command { Play, Prefs, Help };

    Command command = Command::Play;
    bool headless = false;
    // Run length in game time; at most one of them.
    std::optional<double> seconds;
    std::optional<long> frames;
    std::optional<uint64_t> seed;
    std::filesystem::path dataDir = {};  // filled with DefaultDataDir() when not given
    std::string scene;                   // empty: the loading screen
    std::filesystem::path input;
    std::filesystem::path log;
    double clockOffset = 0.0;
    std::filesystem::path screenshot;  // of the last frame
    std::vector<TimedScreenshot> screenshotsAt;
    bool offline = false;
    std::filesystem::path settings;
    std::filesystem::path assets;  // empty: found from the program's own place
    // Prefs without it prints the store.
    std::optional<PrefsEdit> prefsEdit;
    // Off only for a run inside a test program that reads the log and the store: drawing the
    // scene is most of a headless frame's time. The GUI pass still runs, for its buttons.
    bool drawScene = true;
};

struct UsageError {
    std::string message;
};

// The program prints a UsageError with UsageText() to stderr and exits with status 2.
std::variant<Options, UsageError> ParseCommandLine(int argc, char** argv);
std::string UsageText();

// $XDG_DATA_HOME/corvantis, or ~/.local/share/corvantis.
std::filesystem::path DefaultDataDir();
