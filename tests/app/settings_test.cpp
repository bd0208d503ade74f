/*
 * Checks how Settings::Load turns a JSON file into the process-wide BuildSettings: which values it
 * takes, which keep their defaults and what it logs. Each test writes text to one temporary path,
 * loads it and reads the outcome through BuildSettings::Get() or the URL helpers. A value of the
 * wrong kind keeps its default while Load still returns true; text that does not parse makes Load
 * return false and leaves the defaults. The settings outlive a test, so the fixture puts them back
 * afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/settings.h"
#include "platform/build_settings.h"
#include "platform/debug.h"

namespace {

class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Debug::SetQuiet(true);
        // The process id keeps test processes that run at the same time from overwriting each
        // other's file. Tests within one process share the path.
        file_ = std::filesystem::path(::testing::TempDir()) /
                ("settings_" + std::to_string(getpid()) + ".json");
    }
    void TearDown() override {
        // Removing a path that does not exist is no error, so tests that never call Write need no
        // special case.
        std::filesystem::remove(file_);
        // The settings are global: without this reset, values loaded here would still be in force
        // when the next test starts.
        BuildSettings::Set({});
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before Load
    // opens the file. Opening truncates, so each call replaces the earlier text.
    void Write(const char* text) { std::ofstream(file_) << text; }

    std::filesystem::path file_;
};

TEST_F(SettingsTest, WithoutAFileTheDocumentedDefaultsHold) {
    // The second argument says whether the file is required: with false a missing file counts as
    // success, with true as failure. The defaults below are read after the failed load, so failure
    // must not disturb them.
    EXPECT_TRUE(Settings::Load(file_, false));
    EXPECT_FALSE(Settings::Load(file_, true));
    EXPECT_EQ(BuildSettings::StorePageURL(),
              "https://play.google.com/store/apps/details?id=com.velmora.corvantis");
    EXPECT_EQ(BuildSettings::PrivacyPolicyURL(), "https://www.velmora.com/privacy-policy.html");
    EXPECT_FALSE(BuildSettings::Get().offline);
}

TEST_F(SettingsTest, TheFileSetsTheHostsAndOffline) {
    // The store host ends in a slash and the expected page URL has only one before "store", so the
    // trailing slash must be dropped before the path is appended.
    Write(R"({"storeHost": "http://127.0.0.1:8080/", "siteHost": "https://site.test",
              "offline": true})");
    ASSERT_TRUE(Settings::Load(file_));
    EXPECT_EQ(BuildSettings::StorePageURL(),
              "http://127.0.0.1:8080/store/apps/details?id=com.velmora.corvantis");
    EXPECT_EQ(BuildSettings::PrivacyPolicyURL(), "https://site.test/privacy-policy.html");
    EXPECT_TRUE(BuildSettings::Get().offline);
}

TEST_F(SettingsTest, AHostThatIsNotAWebOriginKeepsItsDefault) {
    // Each entry is a raw JSON value with its own quotes, which lets 42 go in as a number. The
    // strings fail for their scheme, a path after the host, or a user name before it.
    for (const char* host : {R"("file:///etc")", R"("javascript:x")", R"("https://a.test/path")",
                             R"("https://user@a.test")", "42"}) {
        Write((std::string(R"({"siteHost": )") + host + "}").c_str());
        ASSERT_TRUE(Settings::Load(file_)) << host;
        EXPECT_EQ(BuildSettings::Get().siteHost, "https://www.velmora.com") << host;
    }
}

// Such characters could make a host read as another wherever it is shown.
TEST_F(SettingsTest, AHostWithAControlOrBidirectionalCharacterIsRejectedWithAWarning) {
    for (const char* host :
         {"https://a.test\\u0007", "https://a.test\\u001b[31m", "https://\\u202egnp.test",
          "https://a\\u2066.test", "https://a\\u200f.test", "https://a.test\\u0085"}) {
        Write((std::string(R"({"storeHost": ")") + host + R"("})").c_str());
        // Capture starts before quiet mode is lifted, and quiet mode returns before the text is
        // fetched, so the warning from this one load lands in the log variable.
        testing::internal::CaptureStderr();
        Debug::SetQuiet(false);
        ASSERT_TRUE(Settings::Load(file_)) << host;
        Debug::SetQuiet(true);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(BuildSettings::Get().storeHost, "https://play.google.com") << host;
        EXPECT_NE(log.find("storeHost holds a control or bidirectional-override character"),
                  std::string::npos)
            << host << ": " << log;
    }
    // Letters beyond ASCII are no such characters.
    Write(R"({"storeHost": "https://münze.test"})");
    ASSERT_TRUE(Settings::Load(file_));
    EXPECT_EQ(BuildSettings::Get().storeHost, "https://münze.test");
}

TEST_F(SettingsTest, TheLeaderboardAndWebLimitsComeFromTheFile) {
    ASSERT_TRUE(Settings::Load(file_, false));
    EXPECT_EQ(BuildSettings::Get().leaderboardUrl, "http://dreamlo.com");
    EXPECT_EQ(BuildSettings::Get().leaderboardPublicCode, "");
    EXPECT_EQ(BuildSettings::Get().leaderboardPrivateCode, "");
    // Compared with a fresh WebLimits instead of a number, so a changed default needs no edit
    // here.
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
    // Each pair spoils one setting, and all four settings are checked after every load, so a
    // refused value must not disturb the others either. 601 shows that the limit on seconds lies
    // below it; 1.5 fails because a byte count must be whole.
    for (const char* pair :
         {R"("webReadTimeoutSeconds": 0)", R"("webReadTimeoutSeconds": -3)",
          R"("webReadTimeoutSeconds": "soon")", R"("webMaxBodyBytes": 1.5)",
          R"("webMaxBodyBytes": -1)", R"("leaderboardPrivateCode": 7)",
          // Limits past their bounds overflowed the request's clock arithmetic.
          R"("webReadTimeoutSeconds": 1e300)", R"("webReadTimeoutSeconds": 601)",
          R"("webMaxBodyBytes": 18446744073709551615)", R"("leaderboardUrl": "dreamlo.com")"}) {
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
    // The first text lacks its closing brace. The second holds a number beyond the range of a
    // double, about 1.8e308, so it fails in parsing, unlike 1e300 above, which parses and is
    // refused as a setting.
    for (const char* text : {R"({"siteHost": "https://site.test")", R"({"siteHost": 1e400})"}) {
        Write(text);
        EXPECT_FALSE(Settings::Load(file_)) << text;
        // The first text names another siteHost before it breaks off; nothing read up to that
        // point may be applied.
        EXPECT_EQ(BuildSettings::Get().siteHost, "https://www.velmora.com");
    }
    // Present but no file to read: said, even where the file is optional.
    EXPECT_FALSE(Settings::Load(::testing::TempDir(), false));
}

// The maker's endpoints are off and the networks' ids placeholders unless the file sets them; a
// refused value is named in the warning, never shown.
TEST_F(SettingsTest, TheAdEndpointsAndNetworkKeysComeFromTheFile) {
    ASSERT_TRUE(Settings::Load(file_, false));
    EXPECT_EQ(BuildSettings::Get().adSettingsUrl, "");
    EXPECT_EQ(BuildSettings::Get().consentUrl, "");
    EXPECT_EQ(BuildSettings::Get().appodealKey, std::string(48, '0'));

    Write(R"({"adSettingsUrl": "http://127.0.0.1:8080/slots/sourceads.php",
              "consentUrl": "https://site.test/slots/country-code.php",
              "vungleAppId": "0123456789abcdef01234567", "admobBannerId": "ca-app-pub-1/2",
              "appodealKey": "k", "tenjinApiKey": "T"})");
    ASSERT_TRUE(Settings::Load(file_));
    const GameSettings& settings = BuildSettings::Get();
    EXPECT_EQ(settings.adSettingsUrl, "http://127.0.0.1:8080/slots/sourceads.php");
    EXPECT_EQ(settings.consentUrl, "https://site.test/slots/country-code.php");
    EXPECT_EQ(settings.vungleAppId, "0123456789abcdef01234567");
    EXPECT_EQ(settings.admobBannerId, "ca-app-pub-1/2");
    // Absent from the file, so it keeps its default although the neighbouring banner id was set.
    EXPECT_EQ(settings.admobAppId, GameSettings{}.admobAppId);
    EXPECT_EQ(settings.appodealKey, "k");
    EXPECT_EQ(settings.tenjinApiKey, "T");

    const auto log = std::filesystem::path(::testing::TempDir()) /
                     ("settings_log_" + std::to_string(getpid()) + ".txt");
    // The fixture has made Debug quiet, yet the log file still receives the warnings. It is closed
    // before being read, so that everything written is there.
    Debug::OpenLogFile(log.string());
    Write(R"({"consentUrl": "file:///etc/secret-path", "appodealKey": 48})");
    ASSERT_TRUE(Settings::Load(file_));
    Debug::CloseLogFile();
    // The previous load set this to the site.test address. Finding it empty shows that Load starts
    // from the defaults and not from the settings in force.
    EXPECT_EQ(BuildSettings::Get().consentUrl, "");
    EXPECT_EQ(BuildSettings::Get().appodealKey, GameSettings{}.appodealKey);
    std::stringstream text;
    text << std::ifstream(log).rdbuf();
    std::filesystem::remove(log);
    EXPECT_NE(text.str().find("consentUrl must be an http(s) URL"), std::string::npos);
    EXPECT_NE(text.str().find("appodealKey must be text"), std::string::npos);
    // The word occurs only in the refused URL, so finding it would mean the value had been logged.
    EXPECT_EQ(text.str().find("secret-path"), std::string::npos);
}

}  // namespace
