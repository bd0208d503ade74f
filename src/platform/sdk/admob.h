#pragma once

#include <string>

// Google's mobile ads network (AdMob) as the game drives it: the SDK is started once; a banner
// view loads an ad for its ad unit and is shown or hidden; interstitials and rewarded videos are
// requested (preloaded) for their ad units and then shown, each loaded ad once. Requests made
// before the start are dropped.
class AdMobAds {
  public:
    virtual ~AdMobAds() = default;
    virtual void Initialize(const std::string& appId) = 0;
    virtual bool isInitialized() const = 0;

    virtual void RequestBanner(const std::string& adUnitId) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;

    virtual void RequestInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialLoaded() const = 0;
    virtual void ShowInterstitial() = 0;

    virtual void RequestRewardedVideo(const std::string& adUnitId) = 0;
    virtual bool IsRewardedVideoLoaded() const = 0;
    virtual void ShowRewardedVideo() = 0;
};

// The desktop stand-in: a request with an ad unit id loads a house ad at once, and showing draws
// it (platform/sdk/house_ads.h) naming "AdMob". Each call is logged, never an id.
class HouseAdMob : public AdMobAds {
  public:
    void Initialize(const std::string& appId) override;
    bool isInitialized() const override { return initialized_; }
    void RequestBanner(const std::string& adUnitId) override;
    void ShowBanner() override;
    void HideBanner() override;
    void RequestInterstitial(const std::string& adUnitId) override;
    bool IsInterstitialLoaded() const override { return interstitialLoaded_; }
    void ShowInterstitial() override;
    void RequestRewardedVideo(const std::string& adUnitId) override;
    bool IsRewardedVideoLoaded() const override { return videoLoaded_; }
    void ShowRewardedVideo() override;

    bool bannerLoaded() const { return bannerLoaded_; }

  private:
    // Whether a request of that kind can load.
    bool Accepts(const char* kind, const std::string& id) const;

    bool initialized_ = false;
    bool bannerLoaded_ = false;
    bool interstitialLoaded_ = false;
    bool videoLoaded_ = false;
};

// The network the game calls: the stand-in unless another one was installed.
AdMobAds& AdMob();
// Installs a network (not owned); nullptr puts a fresh stand-in back.
void SetAdMob(AdMobAds* network);
