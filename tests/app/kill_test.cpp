// Kills the real game at random moments of a seeded session, and inside every bonus scene, and
// checks that the store holds exactly what the sessions' logs say was played: no refunded bet, no
// unpaid win, no prize lost or paid twice, on more than one machine and across machines. The game
// holds itself still at short steps of game time (the input script's stop), so each kill lands at a
// moment the test chose, however fast the machine runs the game; the moments are drawn from a
// printed seed, and KILL_TEST_SEED=N replays them.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/game_run.h"
#include "app/held_game.h"
#include "platform/preference_store.h"
#include "profile/scene_names.h"
#include "statistics/statistics_store.h"

namespace {
namespace fs = std::filesystem;

// Stop lines every step of game time up to the end: where a test may kill.
constexpr double kHoldStep = 0.05;
std::string Holds(double end) {
    std::ostringstream holds;
    for (int i = 1; i * kHoldStep <= end; ++i) holds << i * kHoldStep << " stop\n";
    return holds.str();
}

unsigned KillSeed() {
    if (const char* given = std::getenv("KILL_TEST_SEED")) {
        return static_cast<unsigned>(std::strtoul(given, nullptr, 10));
    }
    return std::random_device{}();
}

std::string SeedNote(unsigned seed) {
    return "kill moments drawn with seed " + std::to_string(seed) +
           " (KILL_TEST_SEED=" + std::to_string(seed) + " replays them)";
}

// What the logs say the store must hold. Each credit or debit is logged just before it is
// committed, so a line may tell of a commit that a kill cut off, never the other way round:
// a spin counts once its start is followed by its end or by a recovery at the next start.
class Audit {
  public:
    void Session(const std::string& log) {
        // A spin started in the last session and neither ended nor recovered never committed.
        carried_ = pending_;
        pending_ = Pending::None;
        std::istringstream lines(log);
        for (std::string line; std::getline(lines, line);) Line(line);
    }
    float coins() const { return coins_; }
    float experience() const { return experience_; }
    int recovered() const { return recovered_; }
    // The spins played: what the statistics must hold.
    int spins() const { return spins_; }
    double bets() const { return bets_; }
    double wins() const { return wins_; }

  private:
    enum class Pending { None, Started, Ended };

    void Line(const std::string& line) {
        float bet = 0;
        float win = 0;
        if (Parse(line, "Spin started, total bet %f", bet)) {
            pending_ = Pending::Started;
        } else if (Parse(line, "Spin ended, total bet %f total win %f", bet, win)) {
            Count(bet, win);
            pending_ = Pending::Ended;
        } else if (Parse(line, "Unfinished spin recovered, total bet %f total win %f", bet, win)) {
            ++recovered_;
            // Recovery comes first in a session: it settles the spin the last one left.
            const Pending settled = pending_ != Pending::None ? pending_ : carried_;
            if (settled != Pending::Ended) Count(bet, win);
            pending_ = carried_ = Pending::None;
        } else if (Parse(line, "Coins granted %f", win) ||
                   Parse(line, "Pick bonus credited %f", win) ||
                   Parse(line, "Card gamble returned %f", win) || BonusSceneReturned(line, win)) {
            coins_ += win;
        } else if (Parse(line, "Trip to Blackjack carrying %f", bet)) {
            coins_ -= bet;
        }
    }
    // "Bonus scene memory or dice returned 9000": the name holds spaces.
    static bool BonusSceneReturned(const std::string& line, float& win) {
        const std::string returned = " returned ";
        const size_t at = line.find(returned);
        return line.find("] Bonus scene ") != std::string::npos && at != std::string::npos &&
               std::sscanf(line.c_str() + at + returned.size(), "%f", &win) == 1;
    }
    void Count(float bet, float win) {
        coins_ += win - bet;
        experience_ += bet;
        ++spins_;
        bets_ += bet;
        wins_ += win;
    }
    template <class... Numbers>
    static bool Parse(const std::string& line, const char* format, Numbers&... numbers) {
        // Lines start with their frame number: "[204] Spin started, ...".
        const size_t text = line.find("] ");
        if (text == std::string::npos) return false;
        return std::sscanf(line.c_str() + text + 2, format, &numbers...) ==
               static_cast<int>(sizeof...(numbers));
    }

    float coins_ = 500;
    float experience_ = 0;
    int recovered_ = 0;
    int spins_ = 0;
    double bets_ = 0;
    double wins_ = 0;
    Pending pending_ = Pending::None;
    Pending carried_ = Pending::None;
};

std::optional<std::string> StoredValue(const fs::path& dataDir, const std::string& key) {
    const std::string command =
        std::string(CORVANTIS_BINARY) + " prefs --data-dir " + dataDir.string() + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    pclose(pipe);
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with(key + "\t")) return line.substr(line.rfind('\t') + 1);
    }
    return std::nullopt;
}

// A spin's bet is taken and its win not yet paid, as the store tells it while the game runs.
bool Unfinished(const fs::path& dataDir) {
    std::string problem;
    auto store = PreferenceStore::OpenAsIs(dataDir / kPreferenceFileName,
                                           PreferenceStore::Access::Read, problem);
    return store && store->HasKey("UnfinishedSpinBet");
}

// The machines a test's sessions are played on: a kill on the first is settled at the next start
// of the second, and the other way round.
struct MachinePair {
    const char* name;
    const char* first;
    const char* second;
    // With this seed the first machine's first spin wins.
    unsigned winningSeed;
};

const MachinePair kMachinePairs[] = {
    {"Brasswick", SceneNames::kBrasswick, SceneNames::kBrasswick, 6},
    {"CopperbellThenVelvetCrown", SceneNames::kCopperbell, SceneNames::kVelvetCrown, 1},
};

std::string PairName(const ::testing::TestParamInfo<MachinePair>& param) {
    return param.param.name;
}

class KillTest : public ::testing::TestWithParam<MachinePair> {};

TEST_P(KillTest, TheStoreHoldsWhatTheLogsSayAfterEveryKill) {
    const MachinePair& machines = GetParam();
    const fs::path dir = fs::path(::testing::TempDir()) / (std::string("kill_") + machines.name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    // A spin press every two seconds of game time, each spin done before the next; the rate-us
    // prompt of the third launch is answered first.
    {
        std::ofstream script(dir / "script.txt");
        script << "0.2 tap-object RateLater\n";
        for (int i = 0; i < 60; ++i) script << 0.5 + 2.0 * i << " tap-object Spin\n";
        script << Holds(30);
    }
    const unsigned seed = KillSeed();
    SCOPED_TRACE(SeedNote(seed));
    std::mt19937 random(seed);

    Audit audit;
    constexpr int kKills = 5;
    for (int session = 0; session <= kKills; ++session) {
        const bool killed = session < kKills;
        const fs::path log = dir / ("log" + std::to_string(session) + ".txt");
        const char* machine = session % 2 == 0 ? machines.first : machines.second;
        HeldGame game({"--headless", "--scene", machine, "--seed", std::to_string(100 + session),
                       "--seconds", killed ? "120" : "2", "--data-dir", (dir / "data").string(),
                       "--log", log.string(), "--input", (dir / "script.txt").string()});
        ASSERT_TRUE(game.started());
        if (killed) {
            // After a few spins, somewhere in the two seconds of a spin; the first kill lands
            // while a spin is unfinished in the store.
            const size_t spins = std::uniform_int_distribution<size_t>(1, 3)(random);
            ASSERT_TRUE(game.HoldWhen([&] { return Count(ReadAll(log), "Spin started") >= spins; }))
                << "session " << session << " ended before its kill";
            if (session == 0) {
                ASSERT_TRUE(game.HoldWhen([&] { return Unfinished(dir / "data"); }));
            } else {
                int later = std::uniform_int_distribution<int>(0, 40)(random);
                ASSERT_TRUE(game.HoldWhen([&] { return later-- == 0; }));
            }
            game.Kill();
        } else {
            const int status = game.Finish();
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        audit.Session(ReadAll(log));
    }
    EXPECT_GE(audit.recovered(), 1);
    EXPECT_EQ(std::stof(StoredValue(dir / "data", "Coins").value_or("nan")), audit.coins());
    EXPECT_EQ(std::stof(StoredValue(dir / "data", "Experience").value_or("nan")),
              audit.experience());
    EXPECT_FALSE(StoredValue(dir / "data", "UnfinishedSpinBet"));
    // No paid spin is missing from the statistics, and no unpaid one is in them.
    const auto statistics =
        StatisticsStore::Open(dir / "data" / kStatisticsFileName, SceneNames::kBrasswick);
    const StatisticsTotals totals = statistics->totals();
    EXPECT_EQ(totals.spins, audit.spins());
    EXPECT_EQ(totals.totalBet, audit.bets());
    EXPECT_EQ(totals.totalWon, audit.wins());
    // Each spin is listed under the machine it was played on (fewer than a history's length
    // each), a spin cut short too, though the next start was another machine's.
    size_t listed = 0;
    for (const std::string& machine : std::set<std::string>{machines.first, machines.second})
        listed += statistics->history(machine).size();
    EXPECT_EQ(listed, audit.spins());
    EXPECT_FALSE(statistics->hasUnfinishedSpin());
    for (const auto& entry : fs::directory_iterator(dir / "data")) {
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Machines, KillTest, ::testing::ValuesIn(kMachinePairs), PairName);

// A bonus scene, how it is reached and played, and when to kill inside it.
struct TripCase {
    const char* name;
    const char* scene;
    // How the stored trip's lines name it; none for the leaderboard, which carries no prize.
    const char* trip;
    // The stored rotation position before the trip, reached through the bonus-spin offer; 0 for
    // the win-bet button.
    int bonusGame;
    // Script lines once the scene has loaded, timed from its load.
    std::vector<std::string> play;
    // The kill comes within 1.5 s of game time after this log text.
    const char* killAfter;
};

// Thirty spin presses bring the bonus-spin offer; the bonus it starts loads its scene 4 s later.
constexpr double kSceneLoaded = 10.5;

std::string TripScript(const TripCase& c) {
    std::ostringstream script;
    script << "0.2 tap-object RateLater\n";
    double loaded = 1;
    if (c.bonusGame > 0) {
        for (int i = 0; i < 30; ++i) script << 0.5 + 0.1 * i << " tap-object Spin\n";
        script << "6 tap-object BonusSpinWin\n";
        loaded = kSceneLoaded;
    } else if (std::string(c.scene) == SceneNames::kCardGamble) {
        // The first spin wins: the win-bet button then opens the card gamble.
        script << "0.5 tap-object Spin\n3 tap-object PayTable\n";
        loaded = 3.5;
    } else {
        script << "0.5 tap-object PayTable\n";
    }
    for (const std::string& line : c.play) {
        std::istringstream parts(line);
        double at = 0;
        std::string action;
        parts >> at;
        std::getline(parts, action);
        script << loaded + at << action << "\n";
    }
    return script.str();
}

// The memory board's eighteen cards, row by row: three alike are turned up before the last.
std::vector<std::string> EveryMemoryCard() {
    std::vector<std::string> taps;
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 3; ++column) {
            taps.push_back(std::to_string(0.6 * (row * 3 + column)) + " tap " +
                           std::to_string(183 + 117 * column) + " " +
                           std::to_string(224 + 117 * row));
        }
    }
    return taps;
}

const TripCase kTripCases[] = {
    {"FortuneWheel",
     SceneNames::kWheel,
     "fortune wheel",
     1,
     {"0.5 tap-object SpinFree", "0.6 tap-object SpinPaid"},
     "Bonus trip prize stored"},
    {"MemoryMatch", SceneNames::kMemory, "memory match", 2, EveryMemoryCard(),
     "Bonus trip prize stored"},
    {"DiceGame",
     SceneNames::kDice,
     "dice game",
     3,
     {"0.5 tap-object PlayArea"},
     "Bonus trip prize stored"},
    {"HorseRace",
     SceneNames::kHorseRace,
     "horse race",
     4,
     {"0.5 tap-object Button blue"},
     "Bonus trip prize stored"},
    // Killed before the first guess as a rule: the stake comes back.
    {"CardGamble",
     SceneNames::kCardGamble,
     "card gamble",
     0,
     {"1.5 tap-object Button1", "2.2 tap-object Button1"},
     "Loading scene Blackjack"},
    {"Leaderboard",
     SceneNames::kLeaderboard,
     nullptr,
     0,
     {},
     "Loading scene LeaderBoardSampleScene"},
    {"DuringTheAnnouncement", SceneNames::kMemory, "memory match", 2, {}, "Bonus trip announced"},
};

// The amounts a number-ending line gave, in log order.
std::vector<std::string> Amounts(const std::string& log, const std::string& prefix) {
    std::vector<std::string> amounts;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        const size_t at = line.find(prefix);
        if (at != std::string::npos) amounts.push_back(line.substr(at + prefix.size()));
    }
    return amounts;
}

std::string RunToExit(const std::vector<std::string>& arguments) {
    const pid_t game = StartGame(arguments);
    int status = 0;
    waitpid(game, &status, 0);
    return WIFEXITED(status) ? std::to_string(WEXITSTATUS(status)) : "a signal";
}

class KillInBonusSceneTest : public ::testing::TestWithParam<std::tuple<TripCase, MachinePair>> {};

TEST_P(KillInBonusSceneTest, TheNextStartSettlesWhatTheSceneLastStoredOnce) {
    // Named, not bound: clang-tidy's clang 14 cannot capture a structured binding in a lambda.
    const TripCase& c = std::get<0>(GetParam());
    const MachinePair& machines = std::get<1>(GetParam());
    const fs::path dir =
        fs::path(::testing::TempDir()) / (std::string("kill_trip_") + c.name + "_" + machines.name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string data = (dir / "data").string();
    if (c.bonusGame > 0) {
        ASSERT_EQ(RunToExit({"prefs", "set", "BonusGame", "int", std::to_string(c.bonusGame),
                             "--data-dir", data}),
                  "0");
    }
    std::ofstream(dir / "script.txt") << TripScript(c) << Holds(60);
    // The offer a kill during the announcement leaves is taken at once on the next start.
    std::ofstream(dir / "again.txt") << "1 tap-object BonusSpinWin\n";
    const unsigned seed = KillSeed();
    SCOPED_TRACE(SeedNote(seed));
    std::mt19937 random(seed);

    const fs::path killedLog = dir / "killed.txt";
    {
        HeldGame game({"--headless", "--scene", machines.first, "--seed",
                       std::to_string(machines.winningSeed), "--seconds", "120", "--data-dir", data,
                       "--log", killedLog.string(), "--input", (dir / "script.txt").string()});
        ASSERT_TRUE(game.started());
        ASSERT_TRUE(game.HoldWhen([&] {
            return ReadAll(killedLog).find(c.killAfter) != std::string::npos;
        })) << "the session ended before its kill\n"
            << ReadAll(killedLog);
        int later = std::uniform_int_distribution<int>(0, 30)(random);
        ASSERT_TRUE(game.HoldWhen([&] { return later-- == 0; }));
        game.Kill();
    }
    const std::string killed = ReadAll(killedLog);
    ASSERT_NE(killed.find(c.killAfter), std::string::npos) << killed;

    const fs::path nextLog = dir / "next.txt";
    ASSERT_EQ(RunToExit({"--headless", "--scene", machines.second, "--seconds", "7", "--data-dir",
                         data, "--log", nextLog.string(), "--input", (dir / "again.txt").string()}),
              "0");
    const std::string next = ReadAll(nextLog);

    Audit audit;
    audit.Session(killed);
    audit.Session(next);
    EXPECT_EQ(std::stof(StoredValue(dir / "data", "Coins").value_or("nan")), audit.coins());

    const bool entered = killed.find(std::string("Trip to ") + c.scene) != std::string::npos;
    const bool returned = killed.find(std::string("Loading scene ") + machines.first,
                                      killed.find(c.killAfter)) != std::string::npos;
    if (c.trip == nullptr || returned) {
        // Nothing carried, or already settled before the kill: nothing to recover.
        EXPECT_EQ(next.find("Unfinished bonus trip recovered"), std::string::npos) << next;
        EXPECT_FALSE(StoredValue(dir / "data", "BonusTrip"));
        return;
    }
    const std::string recovered = std::string("Unfinished bonus trip recovered, ") + c.trip;
    if (!entered) {
        EXPECT_EQ(Count(next, recovered + ", not yet started; the bonus is offered again"), 1u)
            << next;
        EXPECT_NE(next.find(std::string("Trip to ") + c.scene + " carrying 0"), std::string::npos)
            << next;
        return;
    }
    const std::vector<std::string> settled = Amounts(next, recovered + ", total win ");
    ASSERT_EQ(settled.size(), 1u) << next;
    // What the scene stored last, or the write before it when the kill cut that one off.
    std::vector<std::string> shown =
        Amounts(killed, std::string("Trip to ") + c.scene + " carrying ");
    for (const std::string& amount :
         Amounts(killed, std::string("Bonus trip prize stored, ") + c.trip + ", ")) {
        shown.push_back(amount);
    }
    ASSERT_FALSE(shown.empty()) << killed;
    const bool last = settled[0] == shown.back();
    const bool beforeLast = shown.size() > 1 && settled[0] == shown[shown.size() - 2];
    EXPECT_TRUE(last || beforeLast)
        << "settled " << settled[0] << "; the scene stored " << shown.back() << "\n"
        << killed;
    EXPECT_FALSE(StoredValue(dir / "data", "BonusTrip"));
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, KillInBonusSceneTest,
    ::testing::Combine(::testing::ValuesIn(kTripCases), ::testing::ValuesIn(kMachinePairs)),
    [](const ::testing::TestParamInfo<std::tuple<TripCase, MachinePair>>& param) {
        return std::string(std::get<0>(param.param).name) + "_" + std::get<1>(param.param).name;
    });

}  // namespace
