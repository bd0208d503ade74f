// Kills the real game at random moments of a seeded session and checks that the store holds
// exactly what the session's log says was played: no refunded bet, no unpaid win.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/preference_store.h"
#include "statistics/statistics_store.h"

namespace {
namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

size_t Count(const std::string& text, const std::string& what) {
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++count;
    }
    return count;
}

pid_t StartGame(const std::vector<std::string>& arguments) {
    const pid_t child = fork();
    if (child != 0) return child;
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(CORVANTIS_BINARY));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const int quiet = ::open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    execv(CORVANTIS_BINARY, argv.data());
    _exit(127);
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
                   Parse(line, "Pick bonus credited %f", win)) {
            coins_ += win;
        }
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

TEST(KillTest, TheStoreHoldsWhatTheLogsSayAfterEveryKill) {
    const fs::path dir = fs::path(::testing::TempDir()) / "kill_test";
    fs::remove_all(dir);
    fs::create_directories(dir);
    // A spin press every two seconds of game time, each spin done before the next; the rate-us
    // prompt of the third launch is answered first.
    {
        std::ofstream script(dir / "script.txt");
        script << "0.2 tap-object RateLater\n";
        for (int i = 0; i < 60; ++i) script << 0.5 + 2.0 * i << " tap-object Spin\n";
    }
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("kill moments drawn with seed " + std::to_string(seed));
    std::mt19937 random(seed);

    Audit audit;
    constexpr int kKills = 5;
    for (int session = 0; session <= kKills; ++session) {
        const bool killed = session < kKills;
        const fs::path log = dir / ("log" + std::to_string(session) + ".txt");
        const pid_t game = StartGame(
            {"--headless", "--scene", "Brasswick", "--seed", std::to_string(100 + session),
             "--seconds", killed ? "120" : "2", "--data-dir", (dir / "data").string(), "--log",
             log.string(), "--input", (dir / "script.txt").string()});
        ASSERT_GT(game, 0);
        if (killed) {
            // After a few spins, at a random moment; the first kill lands while a spin is
            // unfinished in the store.
            const size_t spins = std::uniform_int_distribution<size_t>(1, 3)(random);
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            auto waitFor = [&](auto done) {
                while (!done() && std::chrono::steady_clock::now() < giveUp) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
            };
            waitFor([&] { return Count(ReadAll(log), "Spin started") >= spins; });
            if (session == 0) {
                waitFor([&] { return Unfinished(dir / "data"); });
            } else {
                std::this_thread::sleep_for(std::chrono::microseconds(
                    std::uniform_int_distribution<int>(0, 150'000)(random)));
            }
            kill(game, SIGKILL);
        }
        int status = 0;
        waitpid(game, &status, 0);
        if (killed) {
            ASSERT_TRUE(WIFSIGNALED(status)) << "session " << session << " ended before its kill";
        } else {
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
    const auto statistics = StatisticsStore::Open(dir / "data" / kStatisticsFileName);
    const StatisticsTotals totals = statistics->totals();
    EXPECT_EQ(totals.spins, audit.spins());
    EXPECT_EQ(totals.totalBet, audit.bets());
    EXPECT_EQ(totals.totalWon, audit.wins());
    EXPECT_EQ(statistics->history().size(),
              std::min<size_t>(audit.spins(), StatisticsStore::kHistoryLength));
    EXPECT_FALSE(statistics->hasUnfinishedSpin());
    for (const auto& entry : fs::directory_iterator(dir / "data")) {
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos);
    }
}

}  // namespace
