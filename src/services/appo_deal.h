#pragma once

#include <string>

#include "platform/component.h"

// The source-2 wrapper on the advertising component's object: it initialises the Appodeal
// mediation network (platform/sdk/appodeal.h) per ad kind with AppodealKey and the consent flag
// it is given, and shows and hides its ads.
class AppoDeal : public Component {
  public:
    // Initialises banners and shows the banner.
    void InitBanner(bool consent);
    void InitInterstitial(bool consent);
    void InitRewardedVideo(bool consent);
    void ShowInterstitial();
    void ShowRewardedVideo();
    void HideBanner();
    void DisableNetwork(const std::string& network);
};
