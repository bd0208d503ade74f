#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "platform/build_settings.h"
#include "platform/debug.h"
#include "platform/game_object.h"
#include "platform/scene_manager.h"
#include "platform/sdk/admob.h"
#include "platform/sdk/appodeal.h"
#include "platform/sdk/house_ads.h"
#include "platform/sdk/vungle.h"
#include "platform/ui/ui_text.h"
#include "platform/web_request.h"
#include "profile/profile_fixture.h"
#include "services/ads.h"
#include "services/consent.h"

// One launch of the game's start-up in a fresh store: the profile (with its advertising
// component) and, when asked for, the consent dialog with a bare panel, against the network
// stand-ins of this test. Web requests run for real against loopback servers with short
// time-outs; the log is kept in a file to be read back.
class ServicesTest : public ProfileTest {
  public:
    static constexpr size_t kCap = size_t{64} * 1024;

  protected:
    static constexpr double kWorkerBound = 10;

    void SetUp() override {
        ProfileTest::SetUp();
        WebRequest::SetLimits(
            {.connectTimeout = 1, .readTimeout = 0.3, .deadline = 3, .maxBodyBytes = kCap});
        SetAdMob(&admob);
        SetAppodeal(&appodeal);
        SetVungle(&vungle);
        logFile = dataDir / "log.txt";
        Debug::OpenLogFile(logFile.string());
    }
    void TearDown() override {
        ProfileTest::TearDown();
        Debug::CloseLogFile();
        BuildSettings::Set({});
        WebRequest::SetLimits({});
        SetAdMob(nullptr);
        SetAppodeal(nullptr);
        SetVungle(nullptr);
    }

    // The endpoints as the settings file gives them.
    static void UseEndpoints(const std::string& adSettingsUrl, const std::string& consentUrl) {
        GameSettings settings;
        settings.adSettingsUrl = adSettingsUrl;
        settings.consentUrl = consentUrl;
        BuildSettings::Set(settings);
    }

    // The first scene: the profile and, with withDialog, the consent question and its panel.
    void Launch(bool withDialog) {
        SceneManager::RegisterScene("Start", [this, withDialog] {
            Instantiate(ProfilePrefab());
            if (!withDialog) return;
            dialog = &CreateGameObject("Consent").AddComponent<Dialog::Consent>();
            GameObject& panel = CreateGameObject("TermsOfServicePanel");
            dialog->ChangeText = &panel.AddComponent<UIText>();
            dialog->TermsOfServicePanel = &panel;
            panel.SetActive(false);
        });
        ASSERT_TRUE(SceneManager::LoadImmediately("Start"));
        profile = GameObject::Find("UserData(Clone)")->GetComponent<UserData>();
        Frames(1);
    }
    // Lets every request in flight end and the routines take the replies.
    void Settle() {
        for (int step = 0; step < 3; ++step) {
            EXPECT_TRUE(WebRequest::WaitIdle(kWorkerBound));
            Frames(1);
        }
    }
    Ads& ads() const { return *profile->ads; }
    bool PanelShown() const { return dialog && dialog->TermsOfServicePanel->activeSelf(); }

    std::string Log() const {
        std::ifstream in(logFile);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    bool Logged(const std::string& line) const { return Log().find(line) != std::string::npos; }

    HouseAdMob admob;
    HouseAppodeal appodeal;
    HouseVungle vungle;
    UserData* profile = nullptr;
    Dialog::Consent* dialog = nullptr;
    std::filesystem::path logFile;
};
