#include "platform/sdk/admob.h"

#include <memory>

#include "platform/debug.h"
#include "platform/sdk/house_ads.h"

namespace {
constexpr const char* kName = "AdMob";

struct Installed {
    std::unique_ptr<HouseAdMob> standIn = std::make_unique<HouseAdMob>();
    AdMobAds* network = nullptr;
};

Installed& TheNetwork() {
    static Installed installed;
    return installed;
}
}  // namespace

void HouseAdMob::Initialize(const std::string& appId) {
    if (appId.empty()) {
        Debug::LogWarning("AdMob: no application id, the SDK does not start");
        return;
    }
    initialized_ = true;
    Debug::Log("AdMob: started");
}

bool HouseAdMob::Accepts(const char* kind, const std::string& id) const {
    if (!initialized_) {
        Debug::Log(std::string("AdMob: not started, the ") + kind + " request is dropped");
        return false;
    }
    if (id.empty()) {
        Debug::LogWarning(std::string("AdMob: no ad unit id for the ") + kind);
        return false;
    }
    return true;
}

void HouseAdMob::RequestBanner(const std::string& adUnitId) {
    bannerLoaded_ = Accepts("banner", adUnitId);
    if (bannerLoaded_) Debug::Log("AdMob: banner loaded");
}

void HouseAdMob::ShowBanner() {
    if (!bannerLoaded_) return;
    HouseAds::ShowBanner(kName);
    Debug::Log("AdMob: banner shown");
}

void HouseAdMob::HideBanner() {
    if (HouseAds::bannerNetwork() != kName) return;
    HouseAds::HideBanner();
    Debug::Log("AdMob: banner hidden");
}

void HouseAdMob::RequestInterstitial(const std::string& adUnitId) {
    if (!Accepts("interstitial", adUnitId)) return;
    interstitialLoaded_ = true;
    Debug::Log("AdMob: interstitial loaded");
}

void HouseAdMob::ShowInterstitial() {
    if (!interstitialLoaded_) {
        Debug::Log("AdMob: no interstitial loaded");
        return;
    }
    if (!HouseAds::Show(HouseAds::FullScreen::Interstitial, kName)) return;
    interstitialLoaded_ = false;
    Debug::Log("AdMob: interstitial shown");
}

void HouseAdMob::RequestRewardedVideo(const std::string& adUnitId) {
    if (!Accepts("rewarded video", adUnitId)) return;
    videoLoaded_ = true;
    Debug::Log("AdMob: rewarded video loaded");
}

void HouseAdMob::ShowRewardedVideo() {
    if (!videoLoaded_) {
        Debug::Log("AdMob: no rewarded video loaded");
        return;
    }
    if (!HouseAds::Show(HouseAds::FullScreen::RewardedVideo, kName)) return;
    videoLoaded_ = false;
    Debug::Log("AdMob: rewarded video shown");
}

AdMobAds& AdMob() {
    Installed& installed = TheNetwork();
    return installed.network != nullptr ? *installed.network : *installed.standIn;
}

void SetAdMob(AdMobAds* network) {
    Installed& installed = TheNetwork();
    installed.network = network;
    if (network == nullptr) installed.standIn = std::make_unique<HouseAdMob>();
}
