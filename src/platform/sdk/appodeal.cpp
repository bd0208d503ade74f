#include "platform/sdk/appodeal.h"

#include <memory>

#include "platform/debug.h"
#include "platform/sdk/house_ads.h"

namespace {
constexpr const char* kName = "Appodeal";

struct Installed {
    std::unique_ptr<HouseAppodeal> standIn = std::make_unique<HouseAppodeal>();
    AppodealAds* network = nullptr;
};

Installed& TheNetwork() {
    static Installed installed;
    return installed;
}

std::string Kinds(int adTypes) {
    std::string kinds;
    for (const auto& [type, name] : {std::pair{AppodealAds::BANNER, "banner"},
                                     std::pair{AppodealAds::INTERSTITIAL, "interstitial"},
                                     std::pair{AppodealAds::REWARDED_VIDEO, "rewarded video"}}) {
        if ((adTypes & type) == 0) continue;
        if (!kinds.empty()) kinds += ", ";
        kinds += name;
    }
    return kinds;
}
}  // namespace

void HouseAppodeal::Initialize(const std::string& appKey, int adTypes, bool consent) {
    if (appKey.empty()) {
        Debug::LogWarning("Appodeal: no application key, " + Kinds(adTypes) + " not initialised");
        return;
    }
    initialized_ |= adTypes;
    consented_ = consent ? consented_ | adTypes : consented_ & ~adTypes;
    Debug::Log("Appodeal: " + Kinds(adTypes) + " initialised, consent " +
               (consent ? "given" : "not given"));
}

bool HouseAppodeal::consentFor(int adType) const {
    return (consented_ & adType) == adType;
}

bool HouseAppodeal::Show(int adType) {
    if (!IsLoaded(adType)) {
        Debug::Log("Appodeal: no " + Kinds(adType) + " ready");
        return false;
    }
    bool shown = true;
    if (adType == BANNER) {
        HouseAds::ShowBanner(kName);
    } else if (adType == INTERSTITIAL) {
        shown = HouseAds::Show(HouseAds::FullScreen::Interstitial, kName);
    } else if (adType == REWARDED_VIDEO) {
        shown = HouseAds::Show(HouseAds::FullScreen::RewardedVideo, kName);
    } else {
        shown = false;
    }
    if (shown) Debug::Log("Appodeal: " + Kinds(adType) + " shown");
    return shown;
}

void HouseAppodeal::Hide(int adType) {
    if ((adType & BANNER) == 0 || HouseAds::bannerNetwork() != kName) return;
    HouseAds::HideBanner();
    Debug::Log("Appodeal: banner hidden");
}

void HouseAppodeal::DisableNetwork(const std::string& network) {
    disabled_.push_back(network);
}

AppodealAds& Appodeal() {
    Installed& installed = TheNetwork();
    return installed.network != nullptr ? *installed.network : *installed.standIn;
}

void SetAppodeal(AppodealAds* network) {
    Installed& installed = TheNetwork();
    installed.network = network;
    if (network == nullptr) installed.standIn = std::make_unique<HouseAppodeal>();
}
