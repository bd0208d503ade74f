#include "services/ad_keys.h"

#include "platform/build_settings.h"

std::string AdsMobKeys::androidAppID;
std::string AdsMobKeys::androidBannerKey;
std::string AdsMobKeys::androidInterstitialKey;
std::string AdsMobKeys::androidRewardVideoKey;

std::string AdsKey::URL() {
    return BuildSettings::Get().adSettingsUrl;
}

std::string AdsKey::androidVungleKey() {
    return BuildSettings::Get().vungleAppId;
}

void AdsMobKeys::FromSettings() {
    const GameSettings& settings = BuildSettings::Get();
    androidAppID = settings.admobAppId;
    androidBannerKey = settings.admobBannerId;
    androidInterstitialKey = settings.admobInterstitialId;
    androidRewardVideoKey = settings.admobVideoId;
}

std::string AppodealKey::appodealKey() {
    return BuildSettings::Get().appodealKey;
}

std::string TenjinKey::instance() {
    return BuildSettings::Get().tenjinApiKey;
}
