/*
 * The leaderboard screen is played as a user would: a test prepares the balance, the stored name
 * and a board, opens the scene, taps drawn texts and reads what is drawn next. Without online
 * codes the screen uses a local database file; with them it talks over HTTP to a development
 * server or to a loopback server that misbehaves. Whether "playerName" is stored decides between a
 * first visit, which asks for a name, and a later one, which posts at once. Balance, name and
 * codes therefore have to be set before Open(), and online steps need Settle() before the screen
 * is read.
 */
#include "leaderboard/leader_board_sample.h"

#include <cmath>
#include <limits>

#include "leaderboard/leaderboard_fixture.h"
#include "leaderboard/leaderboard_rules.h"
#include "platform/loopback_server.h"
#include "tools/devserver_process.h"

using State = LeaderBoardSample::gameState;

TEST(LeaderboardRules, TheScoreIsTheBalanceTruncatedTowardZeroAndHeldToTheBoardsRange) {
    struct Case {
        float coins;
        int score;
    };
    // Beyond the int range, whose top is 2147483647. Converting such a float, or a NaN, straight
    // to int is undefined in C++, so the rule has to catch these values first.
    const float huge = 3e9f;
    // The negative cases tell truncation from rounding down: -5.5 gives -5, not -6, and -0.5 gives
    // 0, not -1.
    for (const Case& c : {Case{1234.9f, 1234}, Case{1234.0f, 1234}, Case{0.99f, 0}, Case{-5.5f, -5},
                          Case{-0.5f, 0}, Case{huge, 2147483647},
                          Case{-huge, std::numeric_limits<int>::min()}, Case{std::nanf(""), 0}}) {
        SCOPED_TRACE(c.coins);
        EXPECT_EQ(LeaderboardRules::ScoreToPost(c.coins), c.score);
    }
}

TEST_F(LeaderboardTest, AFirstVisitSavesAFreeNamePostsTheBalanceAndRanksThePlayer) {
    SeedLocalBoard({{"Ana", 900}, {"Bob", 100}});
    // Posts as 500, between Ana's 900 and Bob's 100, hence rank 2 below.
    Score::coins = 500.75f;
    Open();
    EXPECT_EQ(screen().gs, State::enterscore);
    EXPECT_TRUE(Shows("Total Score: 500"));
    EXPECT_TRUE(Shows("Your Name: "));
    EXPECT_TRUE(Shows("RANK"));
    EXPECT_TRUE(Shows("Ana"));

    TypeName("Zoë K");
    EXPECT_EQ(NameField()->text, "Zoë K");
    // Find() returns a pointer into the texts recorded for the last frame, so look a button up
    // afresh for each tap instead of keeping the pointer.
    Tap(Find("Save Score"));
    Frames(1);
    EXPECT_EQ(screen().gs, State::leaderboard);
    EXPECT_EQ(PlayerPrefs::GetString("playerName"), "Zoë K");
    EXPECT_TRUE(Shows("Your position"));
    // The position row, then the header and the board with the player between Ana and Bob.
    const auto texts = Texts();
    const auto at = std::find(texts.begin(), texts.end(), "Your position");
    // The label and the 12 texts after it must exist, or the range below would run past the end. A
    // missing label gives a distance of 0 and stops here too.
    ASSERT_GE(texts.end() - at, 13);
    EXPECT_EQ(std::vector<std::string>(at + 1, at + 13),
              (std::vector<std::string>{"2", "Zoë K", "500", "RANK", "NAME", "SCORE", "1", "Ana",
                                        "900", "2", "Zoë K", "500"}));
    EXPECT_LT(Find("Your position")->color.b, 0.1f) << "yellow";
    EXPECT_EQ(Find("Your position")->color.r, 1.0f) << "yellow";
    EXPECT_EQ(Find("RANK")->color.r, 0.0f) << "black";
    EXPECT_EQ(Find("Ana")->color.b, 1.0f) << "white";
}

TEST_F(LeaderboardTest, SaveScoreWithoutAUsableNameDoesNothing) {
    Open();
    // The second name holds only spaces and characters that are stripped from names, so nothing
    // usable is left of it.
    for (const char* name : {"", " /|* "}) {
        SCOPED_TRACE(name);
        if (*name != '\0') TypeName(name);
        Tap(Find("Save Score"));
        Frames(1);
        EXPECT_EQ(screen().gs, State::enterscore);
        EXPECT_FALSE(screen().isButtonSave);
        EXPECT_FALSE(PlayerPrefs::HasKey("playerName"));
    }
}

TEST_F(LeaderboardTest, ATakenNameWarnsAndAnotherCanBeTyped) {
    SeedLocalBoard({{"Ana", 900}});
    Open();
    TypeName("Ana");
    Tap(Find("Save Score"));
    Frames(1);
    EXPECT_TRUE(Shows("Player name alredy exist"));
    EXPECT_EQ(screen().gs, State::enterscore);
    EXPECT_FALSE(PlayerPrefs::HasKey("playerName"));

    // Three backspaces clear "Ana" first; otherwise the field would read "AnaBea".
    TypeName("Bea", 3);
    EXPECT_EQ(NameField()->text, "Bea");
    Tap(Find("Save Score"));
    Frames(1);
    EXPECT_FALSE(Shows("Player name alredy exist"));
    EXPECT_EQ(PlayerPrefs::GetString("playerName"), "Bea");
}

TEST_F(LeaderboardTest, ALaterVisitPostsTheWholeBalanceAtOnce) {
    PlayerPrefs::SetString("playerName", "Ana");
    // Ana rises from 10 to 1234 but stays below Bob, so she is still expected at index 1.
    SeedLocalBoard({{"Ana", 10}, {"Bob", 2000}});
    Score::coins = 1234.9f;
    Open();
    EXPECT_EQ(screen().gs, State::leaderboard);
    EXPECT_FALSE(Shows("Your Name: "));
    // Reads the database itself, not the screen. Two entries mean that Ana's score was replaced
    // and no second Ana was added.
    const auto entries = LeaderboardBoard::Open(dataDir / "leaderboard.sqlite")->Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].playerName, "Ana");
    EXPECT_EQ(entries[1].score, 1234);
    EXPECT_TRUE(Shows("Your position"));
    EXPECT_TRUE(Shows("1234"));
}

TEST_F(LeaderboardTest, AStoredNameTheBoardCannotCarryIsAskedForAgain) {
    // A stored name is not enough to count as a later visit: none of these characters can go on
    // the board.
    PlayerPrefs::SetString("playerName", "/|*");
    Open();
    EXPECT_EQ(screen().gs, State::enterscore);
    EXPECT_TRUE(Shows("Your Name: "));
}

TEST_F(LeaderboardTest, TheBoardListsAtMostEighteenEntries) {
    std::vector<std::pair<std::string, int>> entries;
    for (int i = 1; i <= 25; ++i)
        entries.push_back({std::string("P").append(std::to_string(i)), 1000 - i});
    SeedLocalBoard(entries);
    Open();
    EXPECT_TRUE(Shows("P18"));
    EXPECT_FALSE(Shows("P19"));
    EXPECT_TRUE(Shows("18"));
    EXPECT_FALSE(Shows("19"));
}

TEST_F(LeaderboardTest, TheCloseButtonAndTheBackKeyReturnToTheSlotMachine) {
    Open();
    Tap(Find("X"));
    EXPECT_EQ(SceneManager::activeSceneName(), "Brasswick");

    // The first half has left the scene, so it is loaded again for the key.
    Open();
    PressKey(KeyCode::Escape);
    EXPECT_EQ(SceneManager::activeSceneName(), "Brasswick");
}

TEST_F(LeaderboardTest, WithoutTheClientTheScreenSaysLoadingAndCanStillBeLeft) {
    // A scene with the screen alone, without the client object that the screen looks for.
    SceneManager::RegisterScene("Bare", [] {
        auto& bare = CreateGameObject("LeaderBoard").AddComponent<LeaderBoardSample>();
        bare.native_width = 360;
        bare.native_height = 614;
    });
    ASSERT_TRUE(SceneManager::LoadImmediately("Bare"));
    Frames(1);
    EXPECT_NE(Log().find("error: Could not find dreamloPrefab in the scene."), std::string::npos);
    EXPECT_TRUE(Shows("(loading...)"));
    // The save button is drawn even now, and pressing it must not keep the player from leaving.
    Tap(Find("Save Score"));
    Tap(Find("X"));
    EXPECT_EQ(SceneManager::activeSceneName(), "Brasswick");
}

TEST_F(LeaderboardTest, AMissingOnlineCodeIsNamedInTheErrorLogWhenSaving) {
    DevServerProcess server;
    ASSERT_GT(server.port(), 0) << server.Stop();
    // The public code is valid, so the board can be read; only adding an entry needs the private
    // one.
    UseOnline(server.url(), DevServerProcess::kPublicCode, "");
    Open();
    Settle();
    TypeName("Ana");
    Tap(Find("Save Score"));
    Settle();
    EXPECT_NE(Log().find("error: You forgot to set the privateCode variable"), std::string::npos);
    EXPECT_EQ(Log().find("You forgot to set the publicCode variable"), std::string::npos);
    // The add went to the service under no code and was refused.
    EXPECT_TRUE(Shows("Please check internet connection"));
}

TEST_F(LeaderboardTest, OnTheOnlineServiceANameIsSavedAndRankedThroughHttp) {
    DevServerProcess server;
    ASSERT_GT(server.port(), 0) << server.Stop();
    UseOnline(server.url(), DevServerProcess::kPublicCode, DevServerProcess::kPrivateCode);
    Score::coins = 777;
    Open();
    Settle();
    // The last three characters are dropped, as the requests logged below show.
    TypeName("Ana Marija/|*");
    Tap(Find("Save Score"));
    Settle();
    EXPECT_EQ(screen().gs, State::leaderboard);
    EXPECT_TRUE(Shows("Your position"));
    EXPECT_TRUE(Shows("Ana Marija"));
    // Stop() ends the server and hands over its log, so it has to follow the last request.
    const std::string log = server.Stop();
    // The name is looked up before the score is added; the server's log masks the codes.
    EXPECT_NE(log.find("GET /lb/***/pipe-get/Ana Marija 200"), std::string::npos) << log;
    EXPECT_NE(log.find("GET /lb/***/add/Ana Marija/777 200"), std::string::npos) << log;
    // The private code must not reach the game's own log either.
    EXPECT_EQ(Log().find(DevServerProcess::kPrivateCode), std::string::npos);
}

TEST_F(LeaderboardTest, TheLocalBoardAndTheDevServerBoardShowTheSameScreen) {
    // Ana and Bob tie at 300, so both boards must order equal scores alike; the accented names and
    // the negative score must also survive both routes.
    const std::vector<std::pair<std::string, int>> entries = {
        {"Ana", 300}, {"Đorđe", 900}, {"Bob", 300}, {"Zoë K", -4}};
    PlayerPrefs::SetString("playerName", "Bob");
    // Equal to Bob's entry, so the post made by each visit leaves the scores as they were.
    Score::coins = 300;
    SeedLocalBoard(entries);
    Open();
    // Texts() returns copies, which outlast the next scene load.
    const auto local = Texts();

    DevServerProcess server;
    ASSERT_GT(server.port(), 0) << server.Stop();
    for (const auto& [name, score] : entries) {
        WebRequest add =
            WebRequest::Get(server.url() + LeaderboardProtocol::AddPath(
                                               DevServerProcess::kPrivateCode, name, score));
        // Waiting for each add keeps the entries arriving in list order, as on the local board.
        ASSERT_TRUE(WebRequest::WaitIdle(kWorkerBound));
        ASSERT_EQ(add.text(), "OK");
    }
    // Only now, since the first Open() had to find no codes to use the local board.
    UseOnline(server.url(), DevServerProcess::kPublicCode, DevServerProcess::kPrivateCode);
    Open();
    Settle();
    EXPECT_EQ(Texts(), local);
    EXPECT_TRUE(Shows("Your position"));
}

TEST_F(LeaderboardTest, HostileServersShowTheConnectionMessageOnEveryVisit) {
    struct Case {
        const char* name;
        LoopbackServer::Plan plan;
    };
    // Each plan breaks a different step. The streamed body of 10,485,760 bytes far exceeds the
    // 65,536 allowed below, the cut reply promises 99 bytes and sends 4, and the refusal arrives
    // as a successful reply whose text is an error.
    const Case cases[] = {
        {"garbage", LoopbackServer::Raw("\x16\x03\x01 not http\r\n\r\n")},
        {"10 MB body",
         LoopbackServer::Stream("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n", 10 << 20)},
        {"accept and never answer", LoopbackServer::Silent()},
        {"close mid reply",
         LoopbackServer::Raw("HTTP/1.1 200 OK\r\nContent-Length: 99\r\n\r\nAna|")},
        {"wrong status", LoopbackServer::Raw("HTTP/1.1 503 Busy\r\nContent-Length: 0\r\n\r\n")},
        {"refusal", LoopbackServer::Ok("ERROR: board not found")},
    };
    for (const bool laterVisit : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (laterVisit ? ", later visit" : ", first visit"));
            if (laterVisit) {
                PlayerPrefs::SetString("playerName", "Ana");
            } else {
                // Preferences last from one round to the next, so the name is set or removed each
                // time.
                PlayerPrefs::DeleteKey("playerName");
            }
            const bool silent = std::string(c.name) == "accept and never answer";
            // Long enough that the frames below surely run inside it.
            WebRequest::SetLimits({.connectTimeout = 1,
                                   .readTimeout = silent ? 1.0 : 0.3,
                                   .deadline = 3,
                                   .maxBodyBytes = size_t{64} * 1024});
            // Declared inside the loop so that each case has its own server, alive until the
            // screen has been left.
            LoopbackServer server(c.plan);
            UseOnline(server.url(), "pub", "priv");
            Open();
            // The request is out; frames go on and the screen waits visibly.
            Frames(2);
            // Only the silent server is sure to be still pending; the others may have failed
            // already, and the check would depend on timing.
            if (silent) {
                EXPECT_TRUE(Shows("(loading...)"));
            }
            Settle();
            EXPECT_TRUE(Shows("Please check internet connection"));
            EXPECT_FALSE(Shows("(loading...)"));
            // A failed connection must not be taken for a free name or an empty board.
            EXPECT_FALSE(Shows("Your Name: "));
            Tap(Find("X"));
            EXPECT_EQ(SceneManager::activeSceneName(), "Brasswick");
        }
    }
}
