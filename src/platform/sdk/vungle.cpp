#include "platform/sdk/vungle.h"

#include <memory>

#include "platform/debug.h"
#include "platform/sdk/house_ads.h"

namespace {
struct Installed {
    std::unique_ptr<HouseVungle> standIn = std::make_unique<HouseVungle>();
    VungleAds* network = nullptr;
};

Installed& TheNetwork() {
    static Installed installed;
    return installed;
}
}  // namespace

void HouseVungle::Init(const std::string& appId) {
    if (appId.empty()) {
        Debug::LogWarning("Vungle: no application id, the SDK does not start");
        return;
    }
    initialized_ = true;
    Debug::Log("Vungle: initialised");
}

bool HouseVungle::IsAdvertAvailable(const std::string& /*placement*/) const {
    return initialized_;
}

void HouseVungle::PlayAd(const std::string& placement) {
    if (!IsAdvertAvailable(placement)) {
        Debug::Log("Vungle: no video ready");
        return;
    }
    if (HouseAds::Show(HouseAds::FullScreen::RewardedVideo, "Vungle"))
        Debug::Log("Vungle: video played");
}

VungleAds& Vungle() {
    Installed& installed = TheNetwork();
    return installed.network != nullptr ? *installed.network : *installed.standIn;
}

void SetVungle(VungleAds* network) {
    Installed& installed = TheNetwork();
    installed.network = network;
    if (network == nullptr) installed.standIn = std::make_unique<HouseVungle>();
}
