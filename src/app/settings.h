#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/build_settings.h"

// The settings file: an optional JSON object holding the build settings
// (platform/build_settings.h) the player may change:
//   { "storeHost": "https://play.google.com", "siteHost": "https://www.velmora.com",
//     "offline": false, "leaderboardUrl": "http://dreamlo.com", "leaderboardPublicCode": "",
//     "leaderboardPrivateCode": "", "webConnectTimeoutSeconds": 10, "webReadTimeoutSeconds": 10,
//     "webDeadlineSeconds": 30, "webMaxBodyBytes": 1048576,
//     "adSettingsUrl": "", "consentUrl": "", "vungleAppId": "…", "admobAppId": "…",
//     "admobBannerId": "…", "admobInterstitialId": "…", "admobVideoId": "…",
//     "appodealKey": "…", "tenjinApiKey": "…" }
// Missing keys keep the defaults; a host that is not an http(s) origin or holds a control or
// bidirectional-override character, an endpoint that is not an http(s) URL, or a value of the
// wrong kind or out of its range, is ignored with a warning that never shows a key's value.
namespace Settings {
// The settings a file's text gives, or nothing (with a warning naming source) when the text is
// not a JSON object.
std::optional<GameSettings> Parse(std::string_view text, const std::string& source);
// Replaces the build settings by the file's (defaults for what it leaves out). A missing file
// gives the defaults silently unless required; an unreadable one gives them with a warning.
// False when the file was required or present but could not be used.
bool Load(const std::filesystem::path& file, bool required = true);
}  // namespace Settings
