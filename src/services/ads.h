#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/web_request.h"

class AppoDeal;
class GoogleAds;
class UserData;

// The advertising component on the profile's object, so one lives for the whole run. Each ad
// kind (banner, interstitial, rewarded video) is served by one of three sources: 1 AdMob,
// 2 Appodeal, 3 Vungle. The choice is kept in the preference store and replaced by the ad
// settings reply fetched at every start; the networks are initialised once, when the consent
// question is settled (Dialog::Consent), and Appodeal is handed the consent given.
class Ads : public Behaviour {
  public:
    enum class State { None, WaitingForResponse, ERROR, OK };

    GoogleAds* googleAds = nullptr;
    AppoDeal* appoDeal = nullptr;
    UserData* userData = nullptr;
    int bannerSource = 0;
    int interstitialSource = 0;
    int videoSource = 0;
    int videoSource2 = 0;
    int numberOfSource = 0;
    int netPosition = 0;
    int numOfNet = 0;
    std::string URL;
    std::string bundle;
    std::string androidVungleKey;
    std::optional<std::string> keyFromServer;
    std::optional<std::string> admobAppId;
    std::optional<std::string> admobBanner;
    std::optional<std::string> admobInterstitial;
    std::optional<std::string> admobVideo;
    std::optional<std::string> admobInit;
    State state = State::None;
    // The reply split into fields; absent until a reply with a separator arrives.
    std::optional<std::vector<std::string>> values;
    std::optional<WebRequest> www;
    bool webPageLoaded = false;

    void Awake() override;
    void Start() override;

    Routine SetAds();
    void SetFirstTimeAdsSource();
    Routine LoadWebSetings();
    void SetAdsSource();
    void KeyFromServer();
    void SetKeys();
    void Initialize();
    void InitBanner(int source);
    void InitInterstitial(int source);
    void InitVideo(int source, int source2);
    void ShowInterstitial();
    void ShowVideo();
    void HideBanner();
    // Kept as the design names them: the banner shows from InitBanner, the sources come from
    // the store or the reply, and the run state is the profile's to save, so these do nothing.
    void ShowBanner() {}
    void SetDefaultSource() {}
    void SavePrefs() {}
    void LoadPrefs() {}
    void OnApplicationPause(bool /*paused*/) override {}
};
