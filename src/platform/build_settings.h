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
    // The maker's endpoints as full URLs: the ad settings (its path /slots/sourceads.php) and the
    // consent country check (/slots/country-code.php). Empty makes no request: the maker's site
    // is not ours to call, and corvantis-devserver answers both paths for a test.
    std::string adSettingsUrl;
    std::string consentUrl;
    // The ad and analytics networks' ids and keys. The defaults are placeholders in each
    // network's form; none of them is ever logged.
    std::string vungleAppId = "000000000000000000000000";
    std::string admobAppId = "ca-app-pub-0000000000000000~0000000000";
    std::string admobBannerId = "ca-app-pub-0000000000000000/0000000001";
    std::string admobInterstitialId = "ca-app-pub-0000000000000000/0000000002";
    std::string admobVideoId = "ca-app-pub-0000000000000000/0000000003";
    std::string appodealKey = "000000000000000000000000000000000000000000000000";
    std::string tenjinApiKey = "00000000000000000000000000000000";
};

namespace BuildSettings {
const GameSettings& Get();
void Set(GameSettings settings);

// The store's web details page of the game.
std::string StorePageURL();
std::string PrivacyPolicyURL();
}  // namespace BuildSettings
