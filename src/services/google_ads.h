#pragma once

#include "platform/component.h"

// The source-1 wrapper on the advertising component's object: it drives the AdMob network
// (platform/sdk/admob.h) with the ids of AdsMobKeys, read at each request.
class GoogleAds : public Component {
  public:
    // Starts the SDK; requests before it are not made.
    void InitializeSdk();
    // Loads a banner into the banner view and shows the view.
    void RequestBanner();
    void HideBanner();
    void RequestInterstitial();
    void ShowInterstitial();
    void RequestRewardBasedVideo();
    void ShowRewardBasedVideo();
};
