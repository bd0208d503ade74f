#include "services/ads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/loopback_server.h"
#include "platform/preference_store.h"
#include "services/ad_keys.h"
#include "services_fixture.h"
#include "tools/devserver_process.h"

namespace {
struct Sources {
    int banner, interstitial, video, fallback;
    bool operator==(const Sources&) const = default;
};

Sources Stored() {
    return {PlayerPrefs::GetInt("BannerSource"), PlayerPrefs::GetInt("InterstitialSource"),
            PlayerPrefs::GetInt("VideoSource"), PlayerPrefs::GetInt("VideoSource2")};
}

void Store(Sources sources) {
    PlayerPrefs::SetInt("BannerSource", sources.banner);
    PlayerPrefs::SetInt("InterstitialSource", sources.interstitial);
    PlayerPrefs::SetInt("VideoSource", sources.video);
    PlayerPrefs::SetInt("VideoSource2", sources.fallback);
}
}  // namespace

// The ads set up with the consent question already settled, unless a test says otherwise.
class AdsTest : public ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        Dialog::Consent::windowClosed = true;
    }
    // One start of the game against the ad settings endpoint at url (none when empty).
    void Start(const std::string& url) {
        UseEndpoints(url, "");
        Launch(false);
        Settle();
    }
    Sources Fields() const {
        return {ads().bannerSource, ads().interstitialSource, ads().videoSource,
                ads().videoSource2};
    }
};

TEST_F(AdsTest, AFirstStartWithoutTheSettingsStoresAndUsesTheDefaultSources) {
    Start("");
    EXPECT_EQ(Stored(), (Sources{1, 1, 2, 2}));
    EXPECT_EQ(Fields(), (Sources{1, 1, 2, 2}));
    EXPECT_EQ(ads().state, Ads::State::ERROR);
    EXPECT_TRUE(ads().webPageLoaded);
    EXPECT_TRUE(Logged("reklama inicializacija"));
    EXPECT_TRUE(admob.isInitialized());
    EXPECT_EQ(HouseAds::bannerNetwork(), "AdMob");
    EXPECT_TRUE(admob.IsInterstitialLoaded());
    EXPECT_TRUE(appodeal.isInitialized(AppodealAds::REWARDED_VIDEO));
    EXPECT_FALSE(vungle.isInitialized());
    ads().ShowVideo();
    EXPECT_EQ(HouseAds::fullScreenNetwork(), "Appodeal");
    EXPECT_EQ(HouseAds::fullScreenKind(), HouseAds::FullScreen::RewardedVideo);
}

// Each reply as the endpoint sends it, over what the store held from the last start.
struct ReplyCase {
    const char* name;
    const char* reply;
    Sources before;
    Sources after;
    std::vector<std::string> switchedOff;
    bool admobStarted;
};

class AdsReplyTest : public AdsTest, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(AdsReplyTest, TheSettingsReplyChoosesTheSourcesAndSwitchesNetworksOff) {
    const ReplyCase& c = GetParam();
    Store(c.before);
    LoopbackServer server(LoopbackServer::Ok(c.reply));
    Start(server.url() + "/slots/sourceads.php");
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0],
              "GET /slots/sourceads.php?bundle=com.velmora.corvantisV5 HTTP/1.1");
    EXPECT_EQ(Stored(), c.after);
    EXPECT_EQ(Fields(), c.after);
    EXPECT_EQ(appodeal.disabledNetworks(), c.switchedOff);
    EXPECT_EQ(admob.isInitialized(), c.admobStarted);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, AdsReplyTest,
    ::testing::Values(
        ReplyCase{"NetListsSwitchOff",
                  "ad|2|2|3|2|net|2|vungle|admob",
                  {1, 1, 2, 2},
                  {2, 2, 3, 2},
                  {"vungle", "admob"},
                  true},
        ReplyCase{"OutOfRangeAndNonNumbersKeepTheStored",
                  "ad|0|4|x|1",
                  {2, 3, 2, 2},
                  {2, 3, 2, 1},
                  {},
                  true},
        ReplyCase{"AnotherFirstFieldIsIgnored", "ok|2|2|2|2", {1, 1, 2, 2}, {1, 1, 2, 2}, {}, true},
        ReplyCase{"NoSeparatorIsIgnored", "ad", {3, 3, 3, 2}, {3, 3, 3, 2}, {}, false},
        ReplyCase{"AdmobInitNoKeepsAdmobStopped",
                  "ad|2|2|3|2|admobInit|no",
                  {1, 1, 2, 2},
                  {2, 2, 3, 2},
                  {},
                  false},
        ReplyCase{
            "AdmobInitMissingStartsAdmob", "ad|2|2|2|2\n", {1, 1, 1, 2}, {2, 2, 2, 2}, {}, true},
        ReplyCase{"TheLastNetCountsAsFarAsTheReplyGoes",
                  "ad|1|1|1|1|net|1|unity_ads|net|2|applovin",
                  {1, 1, 2, 2},
                  {1, 1, 1, 1},
                  {"applovin"},
                  true}),
    [](const auto& param) { return std::string(param.param.name); });

// "ad|2|2|3|2|net|2|vungle|admob" whole: Appodeal's banner and interstitials with the consent
// given, Vungle's videos.
TEST_F(AdsTest, AppodealAndVungleServeWhatTheReplyGivesThem) {
    Dialog::Consent::AgreeBool = true;
    LoopbackServer server(LoopbackServer::Ok("ad|2|2|3|2|net|2|vungle|admob"));
    Start(server.url() + "/slots/sourceads.php");
    EXPECT_EQ(HouseAds::bannerNetwork(), "Appodeal");
    EXPECT_TRUE(appodeal.consentFor(AppodealAds::BANNER | AppodealAds::INTERSTITIAL));
    EXPECT_TRUE(vungle.isInitialized());
    EXPECT_TRUE(Logged("vungle"));
    ads().ShowVideo();
    EXPECT_EQ(HouseAds::fullScreenNetwork(), "Vungle");
    HouseAds::Close();
    ads().HideBanner();
    EXPECT_EQ(HouseAds::bannerNetwork(), "");
}

// A reply that never comes, or not as an answer: the sources of the last good reply serve, and
// Vungle, being out of this run, hands its videos to the Appodeal fallback.
struct HostileCase {
    const char* name;
    LoopbackServer::Plan plan;
};

class AdsHostileReplyTest : public AdsTest, public ::testing::WithParamInterface<HostileCase> {
  protected:
    void SetUp() override {
        AdsTest::SetUp();
        WebRequest::SetLimits(
            {.connectTimeout = 1, .readTimeout = 0.3, .deadline = 1, .maxBodyBytes = kCap});
    }
};

TEST_P(AdsHostileReplyTest, AFailedSettingsRequestKeepsTheStoredSourcesAndVideosFallBack) {
    Store({2, 2, 3, 2});
    LoopbackServer server(GetParam().plan);
    Start(server.url() + "/slots/sourceads.php");
    EXPECT_EQ(ads().state, Ads::State::ERROR);
    EXPECT_EQ(Fields(), (Sources{2, 2, 3, 2}));
    EXPECT_FALSE(vungle.isInitialized());
    EXPECT_FALSE(admob.isInitialized());
    ads().ShowVideo();
    EXPECT_EQ(HouseAds::fullScreenNetwork(), "Appodeal");
}

INSTANTIATE_TEST_SUITE_P(
    Servers, AdsHostileReplyTest,
    ::testing::Values(
        HostileCase{"Garbage", LoopbackServer::Raw("SSH-2.0-OpenSSH_9.2\r\n\r\nad|1|1|1|1")},
        HostileCase{"ErrorStatus", LoopbackServer::Raw("HTTP/1.1 503 Busy\r\nContent-Length: "
                                                       "10\r\n\r\nad|1|1|1|1")},
        HostileCase{
            "Huge",
            LoopbackServer::Stream("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nad|1|1|1|1|",
                                   4 * ServicesTest::kCap)},
        HostileCase{"Slow", LoopbackServer::Dribble("HTTP/1.1 200 OK\r\nContent-Length: "
                                                    "10\r\n\r\nad|1|1|1|1")}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(AdsTest, WhileTheConsentQuestionIsOpenNoNetworkIsInitialised) {
    Dialog::Consent::windowClosed = false;
    Start("");
    Frames(600);
    EXPECT_FALSE(Logged("reklama inicializacija"));
    EXPECT_FALSE(admob.isInitialized());
    EXPECT_FALSE(appodeal.isInitialized(AppodealAds::REWARDED_VIDEO));
    ads().ShowInterstitial();
    ads().ShowVideo();
    EXPECT_FALSE(HouseAds::fullScreenShown());
    EXPECT_EQ(HouseAds::bannerNetwork(), "");
    // The question settled, the networks start within the next poll.
    Dialog::Consent::windowClosed = true;
    Frames(7);
    EXPECT_TRUE(admob.isInitialized());
}

// AdMob's ids from the reply are stored and used in this very run, when it says so; none of them
// is written to the log.
TEST_F(AdsTest, AdmobIdsFromTheReplyReplaceTheSettingsOnlyWhenItSaysSo) {
    LoopbackServer server(LoopbackServer::Ok(
        "ad|1|1|1|1|keyFromServer|yes|admobBanner|ca-app-pub-7/7|admobAppId|ca-app-pub-7~7"));
    Start(server.url() + "/s");
    EXPECT_EQ(AdsMobKeys::androidBannerKey, "ca-app-pub-7/7");
    EXPECT_EQ(AdsMobKeys::androidAppID, "ca-app-pub-7~7");
    EXPECT_EQ(AdsMobKeys::androidRewardVideoKey, "");
    EXPECT_EQ(PlayerPrefs::GetString("AdmobBanner"), "ca-app-pub-7/7");
    EXPECT_EQ(PlayerPrefs::GetString("AdmobInit"), "yes");
    EXPECT_TRUE(admob.bannerLoaded());
    // An empty id from the reply loads nothing.
    EXPECT_FALSE(admob.IsRewardedVideoLoaded());
    EXPECT_FALSE(Logged("ca-app-pub"));
}

TEST_F(AdsTest, AdmobIdsInAReplyWithoutKeyFromServerYesAreStoredButNotUsed) {
    LoopbackServer server(LoopbackServer::Ok("ad|1|1|1|1|admobBanner|ca-app-pub-7/7"));
    Start(server.url() + "/s");
    EXPECT_EQ(PlayerPrefs::GetString("AdmobBanner"), "ca-app-pub-7/7");
    EXPECT_EQ(PlayerPrefs::GetString("KeyFromServer"), "");
    EXPECT_EQ(AdsMobKeys::androidBannerKey, BuildSettings::Get().admobBannerId);
}

// The development server answers the endpoint as the maker's would.
TEST_F(AdsTest, TheDevelopmentServerAnswersTheSettingsEndpoint) {
    DevServerProcess server({"--ads-reply", "ad|3|2|1|2"});
    ASSERT_GT(server.port(), 0);
    Start(server.url() + "/slots/sourceads.php");
    EXPECT_EQ(Fields(), (Sources{3, 2, 1, 2}));
    EXPECT_EQ(HouseAds::bannerNetwork(), "Appodeal");
    EXPECT_TRUE(admob.IsRewardedVideoLoaded());
    EXPECT_NE(server.Stop().find("GET /slots/sourceads.php?bundle=com.velmora.corvantisV5 200"),
              std::string::npos);
}
