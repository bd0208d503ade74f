// Drives the real binary the way players, tools and CI do.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_run.h"
#include "platform/asset_folder.h"
#include "platform/data_folder.h"
#include "platform/loopback_server.h"
#include "platform/sdk/leaderboard_board.h"

namespace {
namespace fs = std::filesystem;

class RunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir =
            fs::path(::testing::TempDir()) /
            ("run_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    // The game and its assets copied into folder, readable by every user.
    static fs::path ReachableCopy(const fs::path& folder) {
        fs::create_directories(folder);
        fs::copy_file(CORVANTIS_BINARY, folder / "corvantis");
        fs::copy(fs::canonical(AssetFolder::Get()), folder / "assets", fs::copy_options::recursive);
        const auto readable =
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
        const auto enterable =
            fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
        fs::permissions(folder, readable | enterable, fs::perm_options::add);
        fs::permissions(folder / "corvantis", readable | enterable, fs::perm_options::add);
        for (const auto& entry : fs::recursive_directory_iterator(folder / "assets")) {
            fs::permissions(entry.path(), entry.is_directory() ? readable | enterable : readable,
                            fs::perm_options::add);
        }
        return folder / "corvantis";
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

// An unknown scene once aborted the run from the threads it had started.
TEST_F(RunTest, AnUnknownSceneIsAUsageErrorNamingIt) {
    const auto run = RunGame("--headless --seconds 1 --scene NoSuchScene " + DataDir());
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find("corvantis: no scene named NoSuchScene"), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("terminate"), std::string::npos) << run.output;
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

TEST_F(RunTest, AStoreThatCannotBeWrittenIsPlayedWithoutSavingAndNeverMoved) {
    ASSERT_EQ(RunGame("prefs set Coins float 1234 " + DataDir()).status, 0);
    const fs::path store = dir / "data" / "prefs.sqlite";
    const auto before = fs::file_size(store);
    std::ofstream(dir / "log.txt").flush();
    fs::permissions(dir / "log.txt", fs::perms::all);
    fs::permissions(store, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    std::string as;
    std::string program = CORVANTIS_BINARY;
    if (geteuid() == 0) {
        // Root writes anything: play as somebody else, as when the file belongs to another user.
        // That user may not enter the clone (a home folder is 0700): it plays a copy.
        as = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
        program = ReachableCopy(dir / "program").string();
        if (RunCommand(as + program + " --help").status != 0) {
            fs::permissions(store, fs::perms::owner_all);
            GTEST_SKIP() << "user 65534 cannot run the game's copy in " << dir
                         << ": a folder above it is closed to other users";
        }
    }
    const std::string command = as + program + " --headless --seconds 2 " + DataDir() + " --log " +
                                (dir / "log.txt").string() + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[4096];
    while (fread(buffer, 1, sizeof buffer, pipe) > 0) {
    }
    const int status = pclose(pipe);
    fs::permissions(store, fs::perms::owner_all);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    std::ifstream log(dir / "log.txt");
    const std::string text(std::istreambuf_iterator<char>(log), {});
    EXPECT_NE(text.find("Playing without saving: the profile file is read-only"), std::string::npos)
        << text;
    EXPECT_EQ(fs::file_size(store), before);
    EXPECT_EQ(Prefs(dir / "data").at("Coins"), "1234");
    for (const auto& entry : fs::directory_iterator(dir / "data"))
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos);
}

TEST_F(RunTest, PrefsOnlyReadsAndSaysWhenThereIsNoUsableStore) {
    const auto missing = RunGame("prefs " + DataDir());
    EXPECT_EQ(missing.status, 1) << missing.output;
    EXPECT_NE(missing.output.find("no preference store"), std::string::npos) << missing.output;
    EXPECT_FALSE(fs::exists(dir / "data"));

    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "prefs.sqlite") << "this is not a database at all";
    for (const char* form : {"prefs ", "prefs set Coins int 5 ", "prefs delete Coins "}) {
        const auto damaged = RunGame(form + DataDir());
        EXPECT_EQ(damaged.status, 1) << form << damaged.output;
        EXPECT_NE(damaged.output.find("is damaged"), std::string::npos) << damaged.output;
    }
    // Nothing moved aside or made anew; an edit takes the folder's lock as a game does.
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(dir / "data"))
        files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files,
              (std::vector<std::string>{std::string(DataFolder::kLockFileName), "prefs.sqlite"}));
}

TEST_F(RunTest, PrefsSetAndDeleteEditOneKey) {
    struct Step {
        const char* arguments;
        int status;
    };
    const Step steps[] = {
        {"prefs set BonusGame int 3", 0},
        {"prefs set Coins float 1200.5", 0},
        {"prefs set LastFreeBonus string -8584035868854775808", 0},
        {"prefs set Level int 2", 0},
        {"prefs delete Level", 0},
        {"prefs set Coins int many", 2},
        {"prefs set Coins decimal 5", 2},
        {"prefs set Coins", 2},
        {"prefs rename Coins Gold", 2},
    };
    for (const Step& step : steps) {
        const auto run = RunGame(std::string(step.arguments) + " " + DataDir());
        EXPECT_EQ(run.status, step.status) << step.arguments << "\n" << run.output;
    }
    const auto prefs = Prefs(dir / "data");
    EXPECT_EQ(prefs, (std::map<std::string, std::string>{
                         {"BonusGame", "3"},
                         {"Coins", "1200.5"},
                         {"LastFreeBonus", "-8584035868854775808"},
                     }));
}

TEST_F(RunTest, ScreenshotsAreWrittenAtTheirTimes) {
    const auto run = RunGame("--headless --seconds 1 " + DataDir() +
                             " --screenshot-at 0.5:" + (dir / "half.png").string() +
                             " --screenshot " + (dir / "last.png").string());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_GT(fs::file_size(dir / "half.png"), 1000u);
    EXPECT_GT(fs::file_size(dir / "last.png"), 1000u);
}

TEST_F(RunTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    for (const char* shot :
         {"--screenshot-at 0.2:/no/such/folder/a.png", "--screenshot /no/such/folder/b.png"}) {
        const auto run = RunGame("--headless --seconds 0.5 " + DataDir() + " " + std::string(shot));
        EXPECT_EQ(run.status, 2) << shot << "\n" << run.output;
        EXPECT_NE(run.output.find("cannot write the screenshot /no/such/folder/"),
                  std::string::npos)
            << run.output;
    }
}

// A directory aborted the game and a device was read for ever.
TEST_F(RunTest, AnInputScriptThatIsNoFileStopsBeforeTheFirstFrame) {
    for (const std::string& input : {dir.string(), std::string("/dev/zero")}) {
        const auto run = RunGame("--headless --seconds 1 " + DataDir() + " --input " + input);
        EXPECT_EQ(run.status, 2) << input << "\n" << run.output;
        EXPECT_NE(run.output.find(input + ": the input script is not a regular file"),
                  std::string::npos)
            << run.output;
    }
    EXPECT_FALSE(fs::exists(dir / "data" / "prefs.sqlite"));
}

// Over a remote shell SDL falls back on a driver that draws nowhere, and the game played on unseen
// for as long as nobody stopped it.
TEST_F(RunTest, WithoutADisplayAWindowedRunSaysHowToRunHeadlessAndExits) {
    const auto run =
        RunGame("--seconds 1 " + DataDir(), "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.output,
              "corvantis: no display found; to play without one, run with --headless\n");
    EXPECT_FALSE(fs::exists(dir / "data"));
}

TEST_F(RunTest, OnAFreshInstallATypedNameIsSavedOnTheLocalBoardAndEscapeReturnsToTheMachine) {
    // SCORES on the machine, then the name field and "Save Score" of the first visit, in view
    // pixels.
    std::ofstream(dir / "name.txt") << "0.2 tap-object RateLater\n"
                                       "0.5 tap-object PayTable\n"
                                       "1.2 tap 300 188\n"
                                       "1.3 type Zoë K\n"
                                       "1.5 tap 450 188\n"
                                       "2.0 key escape\n";
    const auto run =
        RunGame("--headless --seconds 2.5 --scene Brasswick " + DataDir() + " --input " +
                (dir / "name.txt").string() + " --log " + (dir / "log.txt").string());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(Prefs(dir / "data").at("playerName"), "Zoë K");
    const auto board = LeaderboardBoard::Open(dir / "data" / "leaderboard.sqlite")->Entries();
    ASSERT_EQ(board.size(), 1u);
    EXPECT_EQ(board[0].playerName, "Zoë K");
    EXPECT_EQ(board[0].score, 500);
    std::ifstream log(dir / "log.txt");
    std::stringstream text;
    text << log.rdbuf();
    const size_t left = text.str().find("Loading scene LeaderBoardSampleScene");
    ASSERT_NE(left, std::string::npos) << text.str();
    EXPECT_NE(text.str().find("Loading scene Brasswick", left), std::string::npos) << text.str();
}

// Opened by name, the screen has no balance to post: it shows the board and keeps the score the
// player posted before.
TEST_F(RunTest, TheLeaderboardOpenedByNamePostsNothing) {
    {
        std::string problem;
        auto board = LeaderboardBoard::Open(dir / "data" / "leaderboard.sqlite");
        ASSERT_TRUE(board->Add("Zoe", 900, 0, "", problem)) << problem;
    }
    ASSERT_EQ(RunGame("prefs set playerName string Zoe " + DataDir()).status, 0);
    const auto run = RunGame("--headless --seconds 1 --scene LeaderBoardSampleScene " + DataDir());
    ASSERT_EQ(run.status, 0) << run.output;
    const auto board = LeaderboardBoard::Open(dir / "data" / "leaderboard.sqlite")->Entries();
    ASSERT_EQ(board.size(), 1u);
    EXPECT_EQ(board[0].score, 900);
}

TEST_F(RunTest, QuittingWhileTheLeaderboardWaitsOnASilentServerDoesNotWaitForIt) {
    LoopbackServer server(LoopbackServer::Silent(), 30);
    std::ofstream(dir / "settings.json")
        << R"({"leaderboardUrl": ")" << server.url()
        << R"(", "leaderboardPublicCode": "pub", "leaderboardPrivateCode": "priv",
              "webReadTimeoutSeconds": 600, "webDeadlineSeconds": 600})";
    const auto run = RunGame("--headless --seconds 0.5 --scene LeaderBoardSampleScene " +
                             DataDir() + " --settings " + (dir / "settings.json").string());
    EXPECT_EQ(run.status, 0) << run.output;
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0], "GET /lb/pub/pipe HTTP/1.1");
    // The game hung up on the server at its quit; it did not sit out the ten-minute time-out.
    EXPECT_TRUE(server.WaitForHangUp(5));
}

TEST_F(RunTest, TheBonusScenesOpenByNameFromTheCommandLine) {
    // Every card of the memory board in dealt order, then the result panel's COLLECT.
    std::ofstream script(dir / "memory.txt");
    for (int i = 0; i < 18; ++i) {
        const int x = 183 + 117 * (i % 3);
        const int y = 810 - 117 * (i / 3);
        script << 0.5 + 0.5 * i << " tap " << x << " " << y << "\n";
    }
    script << "10.5 tap-object Collect\n";
    script.close();
    const auto memory = RunGame("--headless --seconds 11 --seed 3 --scene memorygame_c# " +
                                DataDir() + " --input " + (dir / "memory.txt").string());
    ASSERT_EQ(memory.status, 0) << memory.output;
    EXPECT_NE(memory.output.find("Game has ended, number of tries: "), std::string::npos)
        << memory.output;
    EXPECT_NE(memory.output.find("Loading scene Brasswick"), std::string::npos) << memory.output;

    std::ofstream(dir / "race.txt") << "0.5 tap-object Button red\n";
    const auto race = RunGame("--headless --seconds 2 --scene HorseRaceGame " + DataDir() +
                              " --input " + (dir / "race.txt").string());
    ASSERT_EQ(race.status, 0) << race.output;
    EXPECT_EQ(race.output.find("error"), std::string::npos) << race.output;
}
