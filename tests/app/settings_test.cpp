#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/settings.h"
#include "platform/build_settings.h"
#include "platform/debug.h"

namespace {

class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Debug::SetQuiet(true);
        file_ = std::filesystem::path(::testing::TempDir()) /
                ("settings_" + std::to_string(getpid()) + ".json");
    }
    void TearDown() override {
        std::filesystem::remove(file_);
        BuildSettings::Set({});
    }
    void Write(const char* text) { std::ofstream(file_) << text; }

    std::filesystem::path file_;
};

TEST_F(SettingsTest, WithoutAFileTheDocumentedDefaultsHold) {
    EXPECT_TRUE(Settings::Load(file_, false));
    EXPECT_FALSE(Settings::Load(file_, true));
    EXPECT_EQ(BuildSettings::StorePageURL(),
              "https://play.google.com/store/apps/details?id=com.velmora.corvantis");
    EXPECT_EQ(BuildSettings::PrivacyPolicyURL(), "https://www.velmora.com/privacy-policy.html");
    EXPECT_FALSE(BuildSettings::Get().offline);
}

TEST_F(SettingsTest, TheFileSetsTheHostsAndOffline) {
    Write(R"({"storeHost": "http://127.0.0.1:8080/", "siteHost": "https://site.test",
              "offline": true})");
    ASSERT_TRUE(Settings::Load(file_));
    EXPECT_EQ(BuildSettings::StorePageURL(),
              "http://127.0.0.1:8080/store/apps/details?id=com.velmora.corvantis");
    EXPECT_EQ(BuildSettings::PrivacyPolicyURL(), "https://site.test/privacy-policy.html");
    EXPECT_TRUE(BuildSettings::Get().offline);
}

TEST_F(SettingsTest, AHostThatIsNotAWebOriginKeepsItsDefault) {
    for (const char* host : {R"("file:///etc")", R"("javascript:x")", R"("https://a.test/path")",
                             R"("https://user@a.test")", "42"}) {
        Write((std::string(R"({"siteHost": )") + host + "}").c_str());
        ASSERT_TRUE(Settings::Load(file_)) << host;
        EXPECT_EQ(BuildSettings::Get().siteHost, "https://www.velmora.com") << host;
    }
}

TEST_F(SettingsTest, TheLeaderboardAndWebLimitsComeFromTheFile) {
    ASSERT_TRUE(Settings::Load(file_, false));
    EXPECT_EQ(BuildSettings::Get().leaderboardUrl, "http://dreamlo.com");
    EXPECT_EQ(BuildSettings::Get().leaderboardPublicCode, "");
    EXPECT_EQ(BuildSettings::Get().leaderboardPrivateCode, "");
    EXPECT_EQ(BuildSettings::Get().web.maxBodyBytes, WebLimits{}.maxBodyBytes);

    Write(R"({"leaderboardUrl": "https://127.0.0.1:8443/", "leaderboardPublicCode": "pub",
              "leaderboardPrivateCode": "priv", "webConnectTimeoutSeconds": 0.5,
              "webReadTimeoutSeconds": 2, "webDeadlineSeconds": 4, "webMaxBodyBytes": 4096})");
    ASSERT_TRUE(Settings::Load(file_));
    const GameSettings& settings = BuildSettings::Get();
    EXPECT_EQ(settings.leaderboardUrl, "https://127.0.0.1:8443");
    EXPECT_EQ(settings.leaderboardPublicCode, "pub");
    EXPECT_EQ(settings.leaderboardPrivateCode, "priv");
    EXPECT_EQ(settings.web.connectTimeout, 0.5);
    EXPECT_EQ(settings.web.readTimeout, 2);
    EXPECT_EQ(settings.web.deadline, 4);
    EXPECT_EQ(settings.web.maxBodyBytes, 4096u);
}

TEST_F(SettingsTest, AWebLimitOrCodeOfTheWrongKindKeepsItsDefault) {
    for (const char* pair : {R"("webReadTimeoutSeconds": 0)", R"("webReadTimeoutSeconds": -3)",
                             R"("webReadTimeoutSeconds": "soon")", R"("webMaxBodyBytes": 1.5)",
                             R"("webMaxBodyBytes": -1)", R"("leaderboardPrivateCode": 7)",
                             R"("leaderboardUrl": "dreamlo.com")"}) {
        Write((std::string("{") + pair + "}").c_str());
        ASSERT_TRUE(Settings::Load(file_)) << pair;
        const GameSettings& settings = BuildSettings::Get();
        EXPECT_EQ(settings.web.readTimeout, WebLimits{}.readTimeout) << pair;
        EXPECT_EQ(settings.web.maxBodyBytes, WebLimits{}.maxBodyBytes) << pair;
        EXPECT_EQ(settings.leaderboardPrivateCode, "") << pair;
        EXPECT_EQ(settings.leaderboardUrl, "http://dreamlo.com") << pair;
    }
}

TEST_F(SettingsTest, AFileThatIsNotAJsonObjectGivesTheDefaults) {
    Write(R"({"siteHost": "https://site.test")");
    EXPECT_FALSE(Settings::Load(file_));
    EXPECT_EQ(BuildSettings::Get().siteHost, "https://www.velmora.com");
}

}  // namespace
