#include "platform/sdk/facebook.h"

#include <memory>

#include "platform/debug.h"

namespace {
struct Installed {
    std::unique_ptr<LoggedFacebook> standIn = std::make_unique<LoggedFacebook>();
    FacebookAppEvents* service = nullptr;
};

Installed& TheService() {
    static Installed installed;
    return installed;
}
}  // namespace

void LoggedFacebook::Init(std::function<void()> onInitComplete) {
    ++inits_;
    initialized_ = true;
    Debug::Log("Facebook: initialised");
    if (onInitComplete) onInitComplete();
}

void LoggedFacebook::ActivateApp() {
    ++activations_;
    Debug::Log("Facebook: app activated");
}

FacebookAppEvents& Facebook() {
    Installed& installed = TheService();
    return installed.service != nullptr ? *installed.service : *installed.standIn;
}

void SetFacebook(FacebookAppEvents* service) {
    Installed& installed = TheService();
    installed.service = service;
    if (service == nullptr) installed.standIn = std::make_unique<LoggedFacebook>();
}
