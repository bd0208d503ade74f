#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/build_settings.h"
#include "platform/debug.h"
#include "platform/engine_fixture.h"
#include "platform/engine_loop.h"
#include "platform/game_object.h"
#include "platform/sdk/facebook.h"
#include "platform/sdk/tenjin.h"
#include "services/facebook_events.h"
#include "services/tenjin_events.h"

class AnalyticsTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        SetFacebook(&facebook);
        SetTenjin(&tenjin);
    }
    void TearDown() override {
        EngineTest::TearDown();
        SetFacebook(nullptr);
        SetTenjin(nullptr);
        BuildSettings::Set({});
    }
    LoggedFacebook facebook;
    LoggedTenjin tenjin;
};

// Activation at creation and at every return to the foreground; the SDK is initialised once,
// the first activation waiting for it.
TEST_F(AnalyticsTest, FacebookIsToldOfEveryActivationAndInitialisedOnce) {
    CreateGameObject("FacebookEvents").AddComponent<FacebookEvents>();
    EXPECT_EQ(facebook.initCount(), 1);
    EXPECT_EQ(facebook.activationCount(), 1);
    Frames(1);
    EngineLoop::NotifyPause(true);
    EXPECT_EQ(facebook.activationCount(), 1);
    EngineLoop::NotifyPause(false);
    EXPECT_EQ(facebook.activationCount(), 2);
    CreateGameObject("Again").AddComponent<FacebookEvents>();
    EXPECT_EQ(facebook.initCount(), 1);
    EXPECT_EQ(facebook.activationCount(), 3);
}

TEST_F(AnalyticsTest, TenjinConnectsWhenItsSceneStartsWithTheKeyOfTheSettingsNeverLogged) {
    GameSettings settings;
    settings.tenjinApiKey = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
    BuildSettings::Set(settings);
    const auto log = std::filesystem::path(::testing::TempDir()) / "tenjin_log.txt";
    Debug::OpenLogFile(log.string());
    CreateGameObject("TenjinEvents").AddComponent<TenjinEvents>();
    EXPECT_EQ(tenjin.connectCount(), 0);
    Frames(1);
    Debug::CloseLogFile();
    EXPECT_EQ(tenjin.connectCount(), 1);
    EXPECT_EQ(tenjin.apiKey(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
    std::stringstream text;
    text << std::ifstream(log).rdbuf();
    EXPECT_NE(text.str().find("Tenjin: connected"), std::string::npos);
    EXPECT_EQ(text.str().find("ABCDEFGH"), std::string::npos);
}
