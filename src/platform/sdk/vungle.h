#pragma once

#include <string>

// The Vungle video network as the game drives it: initialised with the application id, it
// reports whether an ad of a placement (empty: the default one) is ready and plays it.
class VungleAds {
  public:
    virtual ~VungleAds() = default;
    virtual void Init(const std::string& appId) = 0;
    virtual bool isInitialized() const = 0;
    virtual bool IsAdvertAvailable(const std::string& placement) const = 0;
    virtual void PlayAd(const std::string& placement) = 0;
};

// The desktop stand-in: once initialised it always has a house video ready, and playing draws it
// (platform/sdk/house_ads.h) naming "Vungle". Each call is logged, never the id.
class HouseVungle : public VungleAds {
  public:
    void Init(const std::string& appId) override;
    bool isInitialized() const override { return initialized_; }
    bool IsAdvertAvailable(const std::string& placement) const override;
    void PlayAd(const std::string& placement) override;

  private:
    bool initialized_ = false;
};

// The network the game calls: the stand-in unless another one was installed.
VungleAds& Vungle();
// Installs a network (not owned); nullptr puts a fresh stand-in back.
void SetVungle(VungleAds* network);
