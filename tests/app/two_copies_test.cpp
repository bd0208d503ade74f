// Two copies of the real game on one data folder: the first keeps it, the second plays without
// saving, and `prefs` edits nothing while a copy holds the folder.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/game_run.h"
#include "app/held_game.h"

namespace {
namespace fs = std::filesystem;

class TwoCopiesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) / "two_copies";
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The first plays max bet and three spins, then holds still with the folder's lock until
        // the test lets it go; the second spins twice.
        std::ofstream(dir / "first.txt")
            << "0.5 key m\n1 key space\n4 key space\n7 key space\n10 stop\n";
        std::ofstream(dir / "second.txt") << "0.5 key space\n3.5 key space\n";
    }
    // A copy playing the script on the data folder; its log is Log(script, data).
    std::vector<std::string> Arguments(const std::string& script, const std::string& data,
                                       int seconds) const {
        return {"--headless",
                "--scene",
                "Brasswick",
                "--seed",
                "3",
                "--seconds",
                std::to_string(seconds),
                "--data-dir",
                (dir / data).string(),
                "--input",
                (dir / (script + ".txt")).string(),
                "--log",
                Log(script, data).string()};
    }
    std::string Command(const std::string& script, const std::string& data, int seconds) const {
        std::string command = CORVANTIS_BINARY;
        for (const std::string& argument : Arguments(script, data, seconds)) {
            command += " " + argument;
        }
        return command;
    }
    fs::path Log(const std::string& script, const std::string& data) const {
        return dir / (script + "-" + data + ".log");
    }
    fs::path dir;
};

TEST_F(TwoCopiesTest, TheSecondCopyPlaysWithoutSavingAndTheFirstLosesNothing) {
    // What the first copy leaves when it plays alone.
    HeldGame alone(Arguments("first", "alone", 12));
    ASSERT_TRUE(alone.started());
    const int aloneStatus = alone.Finish();
    ASSERT_TRUE(WIFEXITED(aloneStatus) && WEXITSTATUS(aloneStatus) == 0);
    const std::string aloneLog = ReadAll(Log("first", "alone"));
    EXPECT_EQ(Count(aloneLog, "] Spin ended"), 3u) << aloneLog;
    EXPECT_EQ(aloneLog.find("another copy of the game"), std::string::npos) << aloneLog;

    // The same, while a second copy plays on the same folder and prefs tries to edit it.
    HeldGame first(Arguments("first", "shared", 12));
    ASSERT_TRUE(first.started());
    ASSERT_TRUE(first.HoldWhen([] { return true; }));
    const RunResult second = RunCommand(Command("second", "shared", 8));
    const std::string data = " --data-dir " + (dir / "shared").string();
    const RunResult edit = RunGame("prefs set Coins float 1" + data);
    const RunResult read = RunGame("prefs" + data);
    const int firstStatus = first.Finish();
    ASSERT_EQ(second.status, 0) << second.output;
    ASSERT_TRUE(WIFEXITED(firstStatus) && WEXITSTATUS(firstStatus) == 0);
    EXPECT_EQ(edit.status, 1);
    EXPECT_NE(edit.output.find("corvantis prefs: another copy of the game is using " +
                               (dir / "shared").string() + "; close it and try again"),
              std::string::npos)
        << edit.output;
    EXPECT_EQ(read.status, 0) << read.output;

    const std::string secondLog = ReadAll(Log("second", "shared"));
    EXPECT_EQ(Count(secondLog, "] Spin ended"), 2u) << secondLog;
    EXPECT_NE(
        secondLog.find("Playing without saving: another copy of the game is using the profile"),
        std::string::npos)
        << secondLog;
    const std::string firstLog = ReadAll(Log("first", "shared"));
    EXPECT_EQ(firstLog.find("another copy of the game"), std::string::npos) << firstLog;
    EXPECT_EQ(Count(firstLog, "] Spin ended"), 3u) << firstLog;
    const auto shared = Prefs(dir / "shared");
    const auto kept = Prefs(dir / "alone");
    for (const char* key : {"Coins", "Level", "Experience"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(shared.at(key), kept.at(key));
    }
}
}  // namespace
