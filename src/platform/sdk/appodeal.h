#pragma once

#include <string>
#include <vector>

// The Appodeal mediation network as the game drives it: it is initialised per ad kind with the
// application key and the player's consent to personal data, caches its ads itself, shows a kind
// when asked (the banner at the bottom of the view), hides the banner, and can have single
// networks of its mediation switched off.
class AppodealAds {
  public:
    // Ad kinds, combinable.
    enum AdType : int { BANNER = 1, INTERSTITIAL = 2, REWARDED_VIDEO = 4 };

    virtual ~AppodealAds() = default;
    virtual void Initialize(const std::string& appKey, int adTypes, bool consent) = 0;
    virtual bool isInitialized(int adType) const = 0;
    virtual bool IsLoaded(int adType) const = 0;
    // False when nothing of the kind was shown.
    virtual bool Show(int adType) = 0;
    virtual void Hide(int adType) = 0;
    virtual void DisableNetwork(const std::string& network) = 0;
};

// The desktop stand-in: an initialised kind always has a house ad cached; showing draws it
// (platform/sdk/house_ads.h) naming "Appodeal". Each call is logged, never the key.
class HouseAppodeal : public AppodealAds {
  public:
    void Initialize(const std::string& appKey, int adTypes, bool consent) override;
    bool isInitialized(int adType) const override { return (initialized_ & adType) == adType; }
    bool IsLoaded(int adType) const override { return isInitialized(adType); }
    bool Show(int adType) override;
    void Hide(int adType) override;
    void DisableNetwork(const std::string& network) override;

    // The consent given with the latest initialisation of each kind.
    bool consentFor(int adType) const;
    const std::vector<std::string>& disabledNetworks() const { return disabled_; }

  private:
    int initialized_ = 0;
    int consented_ = 0;
    std::vector<std::string> disabled_;
};

// The network the game calls: the stand-in unless another one was installed.
AppodealAds& Appodeal();
// Installs a network (not owned); nullptr puts a fresh stand-in back.
void SetAppodeal(AppodealAds* network);
