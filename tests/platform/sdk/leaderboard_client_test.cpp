#include "platform/sdk/leaderboard_client.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine_fixture.h"
#include "platform/game_object.h"
#include "platform/loopback_server.h"
#include "platform/web_request.h"

namespace {
class LeaderboardClientTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        WebRequest::SetLimits({.connectTimeout = 1, .readTimeout = 0.3, .deadline = 3});
        client =
            &CreateGameObject(LeaderboardClient::kObjectName).AddComponent<LeaderboardClient>();
    }
    void TearDown() override {
        EngineTest::TearDown();
        WebRequest::SetLimits({});
    }
    void Online(const std::string& url, const std::string& publicCode,
                const std::string& privateCode) {
        client->url = url;
        client->publicCode = publicCode;
        client->privateCode = privateCode;
    }
    void Settle() {
        for (int step = 0; step < 4; ++step) {
            ASSERT_TRUE(WebRequest::WaitIdle(10));
            Frames(1);
        }
    }
    LeaderboardClient* client = nullptr;
};
}  // namespace

TEST_F(LeaderboardClientTest, APostGoesOutCleanedAndEncodedThenTheBoardAndTheEntryAreFetched) {
    struct Case {
        const char* typed;
        const char* segment;
    };
    const Case cases[] = {{"Ana Marija", "Ana%20Marija"},
                          {"Đorđe", "%C4%90or%C4%91e"},
                          {"a/b|c*d", "abcd"},
                          {"100% sure?&#", "100%25%20sure%3F%26%23"},
                          {"  Zoë  ", "Zo%C3%AB"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        LoopbackServer server(LoopbackServer::Ok("OK"));
        Online(server.url(), "pub lic", "pri/vate");
        client->AddScore(c.typed, 42);
        Settle();
        const std::string name = c.segment;
        EXPECT_EQ(server.requests(),
                  (std::vector<std::string>{"GET /lb/pri%2Fvate/add/" + name + "/42 HTTP/1.1",
                                            "GET /lb/pub%20lic/pipe HTTP/1.1",
                                            "GET /lb/pub%20lic/pipe-get/" + name + " HTTP/1.1"}));
        EXPECT_TRUE(client->singleScoreLoaded());
    }
}

TEST_F(LeaderboardClientTest, AFailedRequestMarksTheRecordAndTheLogNeverHoldsTheCodes) {
    const auto log = std::filesystem::path(::testing::TempDir()) / "client_log.txt";
    Debug::OpenLogFile(log.string());
    LoopbackServer server(LoopbackServer::Silent());
    Online(server.url(), "public-secretish", "private-secret");
    client->AddScore("Ana", 5);
    EXPECT_FALSE(client->singleScoreLoaded());
    Settle();
    Debug::CloseLogFile();
    EXPECT_TRUE(client->singleScoreLoaded());
    EXPECT_TRUE(client->currentScore().error);
    EXPECT_FALSE(client->isLoaded());
    // The chain stopped at the add.
    EXPECT_EQ(server.requests().size(), 1u);

    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("Leaderboard: posting the score failed: the answer broke off or "
                              "timed out"),
              std::string::npos)
        << text.str();
    EXPECT_EQ(text.str().find("private-secret"), std::string::npos) << text.str();
    EXPECT_EQ(text.str().find("public-secretish"), std::string::npos) << text.str();
}

TEST_F(LeaderboardClientTest, WithoutCodesTheBoardOnThisDeviceAnswersAtOnce) {
    EXPECT_FALSE(client->isOnline());
    client->AddScore("Ana", 40);
    client->AddScore("Bob", 90);
    // No frame has run: the local board answered inside the calls.
    EXPECT_TRUE(client->isLoaded());
    ASSERT_TRUE(client->singleScoreLoaded());
    EXPECT_EQ(client->currentScore().playerName, "Bob");
    EXPECT_EQ(client->currentScore().position, 1);
    client->GetSingleScore("Ana");
    EXPECT_EQ(client->currentScore().position, 2);
    client->GetSingleScore("Cid");
    EXPECT_TRUE(client->singleScoreLoaded());
    EXPECT_EQ(client->currentScore().playerName, "");
    EXPECT_FALSE(client->currentScore().error);
}
