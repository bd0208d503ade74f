// Drives the real binary the way players, tools and CI do.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {
namespace fs = std::filesystem;

struct RunResult {
    int status;
    std::string output;
};

RunResult RunGame(const std::string& arguments) {
    const std::string command = std::string(CORVANTIS_BINARY) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

std::map<std::string, std::string> Prefs(const fs::path& dataDir) {
    std::istringstream lines(RunGame("prefs --data-dir " + dataDir.string()).output);
    std::map<std::string, std::string> values;
    for (std::string line; std::getline(lines, line);) {
        const auto first = line.find('\t');
        const auto second = line.find('\t', first + 1);
        if (first == std::string::npos || second == std::string::npos) continue;
        values[line.substr(0, first)] = line.substr(second + 1);
    }
    return values;
}

class RunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir =
            fs::path(::testing::TempDir()) /
            ("run_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    std::string DataDir() const { return "--data-dir " + (dir / "data").string(); }
    fs::path dir;
};
}  // namespace

TEST_F(RunTest, AHeadlessRunExitsCleanlyAndLeavesTheFirstRunStore) {
    const auto run =
        RunGame("--headless --seconds 1 " + DataDir() + " --log " + (dir / "log.txt").string());
    ASSERT_EQ(run.status, 0) << run.output;
    const auto prefs = Prefs(dir / "data");
    EXPECT_EQ(prefs.at("Coins"), "500");
    EXPECT_EQ(prefs.at("Level"), "1");
    EXPECT_EQ(prefs.at("ReviewCounter"), "2");
    EXPECT_EQ(prefs.at("rateUsCounter"), "1");
    EXPECT_EQ(prefs.at("BonusGame"), "2");
    EXPECT_TRUE(prefs.contains("LastFreeBonus"));
    // Quitting saved the run-state keys too.
    EXPECT_TRUE(prefs.contains("DoubleWinPayoutTimer"));
    std::ifstream log(dir / "log.txt");
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_NE(text.str().find("[0] Loading scene Loading"), std::string::npos) << text.str();
}

TEST_F(RunTest, BadOptionsAreUsageErrors) {
    for (const char* arguments :
         {"--frobnicate", "--seconds", "--seconds 1 --frames 5", "--seconds soon"}) {
        const auto run = RunGame(std::string("--headless ") + arguments);
        EXPECT_EQ(run.status, 2) << arguments << "\n" << run.output;
    }
}

TEST_F(RunTest, AMalformedInputScriptStopsBeforeTheFirstFrameNamingTheLine) {
    std::ofstream(dir / "input.txt") << "0.5 tap 10 10\n1.0 jump\n";
    const auto run =
        RunGame("--headless --seconds 1 " + DataDir() + " --input " + (dir / "input.txt").string());
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find(":2:"), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(dir / "data" / "prefs.sqlite"));
}

TEST_F(RunTest, ADamagedStoreIsMovedAsideAndTheGameStartsAfresh) {
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "prefs.sqlite") << "this is not a database at all";
    const auto run = RunGame("--headless --frames 3 " + DataDir());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(Prefs(dir / "data").at("Coins"), "500");
    int asides = 0;
    for (const auto& entry : fs::directory_iterator(dir / "data"))
        if (entry.path().filename().string().find("damaged") != std::string::npos) ++asides;
    EXPECT_EQ(asides, 1);
}

TEST_F(RunTest, ScreenshotsAreWrittenAtTheirTimes) {
    const auto run = RunGame("--headless --seconds 1 " + DataDir() +
                             " --screenshot-at 0.5:" + (dir / "half.png").string() +
                             " --screenshot " + (dir / "last.png").string());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_GT(fs::file_size(dir / "half.png"), 1000u);
    EXPECT_GT(fs::file_size(dir / "last.png"), 1000u);
}
