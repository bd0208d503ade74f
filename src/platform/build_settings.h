#pragma once

#include <string>

#include "platform/web_request.h"

// Configuration of the build that is not designer data. The shell fills it from the settings
// file at start-up (app/settings.h); the game and the SDK stand-ins read it here.
struct GameSettings {
    std::string storeHost = "https://play.google.com";  // the store whose page the rate-us opens
    std::string siteHost = "https://www.velmora.com";   // the maker's site (the privacy policy)
    bool offline = false;                               // behave as a device without a connection
    // The online leaderboard service (its free boards answer plain http only) and its board
    // codes; with neither code the board is kept on this device.
    std::string leaderboardUrl = "http://dreamlo.com";
    std::string leaderboardPublicCode;
    std::string leaderboardPrivateCode;
    WebLimits web;  // the limits of every web request
};

namespace BuildSettings {
const GameSettings& Get();
void Set(GameSettings settings);

// The store's web details page of the game.
std::string StorePageURL();
std::string PrivacyPolicyURL();
}  // namespace BuildSettings
