#pragma once

#include <string>
#include <vector>

#include "platform/behaviour.h"

class UserData;

// The advertising component on the profile's object. It holds its settings fields; choosing
// and driving the ad networks arrives with the ad stand-ins, so for now its operations return
// without showing anything.
class Ads : public Behaviour {
  public:
    enum class State { None, WaitingForResponse, ERROR, OK };

    // Network wrappers of the ad stand-ins; not created yet.
    Behaviour* googleAds = nullptr;
    Behaviour* appoDeal = nullptr;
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
    std::string keyFromServer;
    std::string admobAppId;
    std::string admobBanner;
    std::string admobInterstitial;
    std::string admobVideo;
    std::string admobInit;
    State state = State::None;
    std::vector<std::string> values;
    bool webPageLoaded = false;

    void ShowInterstitial() {}
    void ShowVideo() {}
    void HideBanner() {}
};
