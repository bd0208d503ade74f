#pragma once

#include <string>

// The ad networks' keys and ids. They are settings of the build (platform/build_settings.h),
// placeholders by default, and never logged; only the application identifier sent with the ad
// settings request is fixed.
struct AdsKey {
    static constexpr const char* bundle = "com.velmora.corvantisV5";
    // The ad settings endpoint, a full URL; empty when none is set.
    static std::string URL();
    static std::string androidVungleKey();
};

// The AdMob ids the source-1 wrapper requests with. Taken from the settings when the advertising
// component is created; ids that come with the ad settings reply replace them (Ads::SetKeys).
struct AdsMobKeys {
    static std::string androidAppID;
    static std::string androidBannerKey;
    static std::string androidInterstitialKey;
    static std::string androidRewardVideoKey;

    static void FromSettings();
};

struct AppodealKey {
    static std::string appodealKey();
};

struct TenjinKey {
    static std::string instance();
};
