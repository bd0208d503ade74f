#include "services/appo_deal.h"

#include "platform/sdk/appodeal.h"
#include "services/ad_keys.h"

void AppoDeal::InitBanner(bool consent) {
    Appodeal().Initialize(AppodealKey::appodealKey(), AppodealAds::BANNER, consent);
    Appodeal().Show(AppodealAds::BANNER);
}

void AppoDeal::InitInterstitial(bool consent) {
    Appodeal().Initialize(AppodealKey::appodealKey(), AppodealAds::INTERSTITIAL, consent);
}

void AppoDeal::InitRewardedVideo(bool consent) {
    Appodeal().Initialize(AppodealKey::appodealKey(), AppodealAds::REWARDED_VIDEO, consent);
}

void AppoDeal::ShowInterstitial() {
    Appodeal().Show(AppodealAds::INTERSTITIAL);
}

void AppoDeal::ShowRewardedVideo() {
    Appodeal().Show(AppodealAds::REWARDED_VIDEO);
}

void AppoDeal::HideBanner() {
    Appodeal().Hide(AppodealAds::BANNER);
}

void AppoDeal::DisableNetwork(const std::string& network) {
    Appodeal().DisableNetwork(network);
}
