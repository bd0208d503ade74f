#include <optional>
#include <string>

#include "platform/build_settings.h"
#include "platform/input.h"
#include "platform/loopback_server.h"
#include "platform/physics/pointer_dispatch.h"
#include "platform/scene_manager.h"
#include "platform/ui/ui_text.h"
#include "platform/web_request.h"
#include "profile_fixture.h"
#include "scenes/loading_scene.h"

TEST_F(ProfileTest, TappingTheLoadingLogoClicks) {
    SceneManager::RegisterScene("Loading", BuildLoadingScene);
    SceneManager::RegisterScene("Brasswick", [] {});
    SceneManager::LoadImmediately("Loading");
    Frames(1);
    const auto logo = ScreenPointOfObject("Logo");
    ASSERT_TRUE(logo.has_value());
    EngineLoop::hooks().input = [&] {
        InputFeed::Press(*logo);
        PointerDispatch::Update();
    };
    Frames(1);
    EngineLoop::hooks().input = nullptr;
    EXPECT_TRUE(Played("button"));
}

// The loading screen with the consent question on it: at the full bar it waits for the question
// to be settled, saying so while the country check is out, and the panel's agree button lets the
// game go on.
class LoadingConsentTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        WebRequest::SetLimits(
            {.connectTimeout = 1, .readTimeout = 0.5, .deadline = 1, .maxBodyBytes = 1024});
        SceneManager::RegisterScene("Loading", BuildLoadingScene);
        SceneManager::RegisterScene("Brasswick", [] {});
        EngineLoop::hooks().input = [this] {
            if (press_) InputFeed::Press(*press_);
            if (release_) InputFeed::Release(*release_);
            press_.reset();
            release_.reset();
            PointerDispatch::Update();
        };
    }
    void TearDown() override {
        ProfileTest::TearDown();
        BuildSettings::Set({});
        WebRequest::SetLimits({});
    }
    void Open(const std::string& consentUrl) {
        GameSettings settings;
        settings.consentUrl = consentUrl;
        BuildSettings::Set(settings);
        ASSERT_TRUE(SceneManager::LoadImmediately("Loading"));
    }
    void TapObject(const char* name) {
        const auto at = ScreenPointOfObject(name);
        ASSERT_TRUE(at) << name;
        press_ = *at;
        Frames(1);
        release_ = *at;
        Frames(1);
    }
    static std::string Caption() {
        return GameObject::Find("LoadingText")->GetComponent<UIText>()->text;
    }

  private:
    std::optional<Vector2> press_, release_;
};

TEST_F(LoadingConsentTest, TheGameGoesOnOnlyOnceThePlayerAgrees) {
    LoopbackServer server(LoopbackServer::Ok("EU|1"));
    Open(server.url() + "/slots/country-code.php");
    Frames(1);
    ASSERT_TRUE(WebRequest::WaitIdle(10));
    Frames(200);
    EXPECT_EQ(SceneManager::activeSceneName(), "Loading");
    EXPECT_TRUE(GameObject::Find("TermsOfServicePanel") != nullptr);
    EXPECT_EQ(Caption(), "LOADING");
    TapObject("Disagree");
    Frames(30);
    EXPECT_EQ(SceneManager::activeSceneName(), "Loading");
    TapObject("Agree");
    Frames(1);
    EXPECT_EQ(SceneManager::activeSceneName(), "Brasswick");
    EXPECT_EQ(PlayerPrefs::GetInt("AgreeBool"), 1);
}

TEST_F(LoadingConsentTest, WhileTheCheckIsOutTheFullBarSaysSoAndAFailedCheckLetsTheGameOn) {
    LoopbackServer server(LoopbackServer::Silent());
    Open(server.url());
    Frames(160);
    EXPECT_EQ(SceneManager::activeSceneName(), "Loading");
    EXPECT_EQ(Caption(), "CONNECTING...");
    ASSERT_TRUE(WebRequest::WaitIdle(10));
    Frames(2);
    EXPECT_EQ(SceneManager::activeSceneName(), "Brasswick");
    EXPECT_FALSE(PlayerPrefs::HasKey("AgreeBool"));
}
