/*
 * Holds one process-wide settings object that Set overwrites in place, so references from Get stay
 * valid and show the new values, and both URLs follow the current hosts.
 */
#include "platform/build_settings.h"

#include <utility>

namespace {
constexpr const char* kAppId = "com.velmora.corvantis";

GameSettings& Current() {
    static GameSettings settings;
    return settings;
}
}  // namespace

const GameSettings& BuildSettings::Get() {
    return Current();
}

void BuildSettings::Set(GameSettings settings) {
    Current() = std::move(settings);
}

std::string BuildSettings::StorePageURL() {
    return Current().storeHost + "/store/apps/details?id=" + kAppId;
}

std::string BuildSettings::PrivacyPolicyURL() {
    return Current().siteHost + "/privacy-policy.html";
}
