#include "services/google_ads.h"

#include "platform/sdk/admob.h"
#include "services/ad_keys.h"

void GoogleAds::InitializeSdk() {
    AdMob().Initialize(AdsMobKeys::androidAppID);
}

void GoogleAds::RequestBanner() {
    AdMob().RequestBanner(AdsMobKeys::androidBannerKey);
    AdMob().ShowBanner();
}

void GoogleAds::HideBanner() {
    AdMob().HideBanner();
}

void GoogleAds::RequestInterstitial() {
    AdMob().RequestInterstitial(AdsMobKeys::androidInterstitialKey);
}

void GoogleAds::ShowInterstitial() {
    AdMob().ShowInterstitial();
}

void GoogleAds::RequestRewardBasedVideo() {
    AdMob().RequestRewardedVideo(AdsMobKeys::androidRewardVideoKey);
}

void GoogleAds::ShowRewardBasedVideo() {
    AdMob().ShowRewardedVideo();
}
