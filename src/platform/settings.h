#pragma once

#include <filesystem>
#include <string>

// Build settings that are not designer data, read from an optional JSON file:
//   { "storeHost": "https://play.google.com",   the store whose web page the rate-us opens
//     "siteHost": "https://www.velmora.com",    the maker's site (the privacy policy)
//     "offline": false }                        behave as a device without a connection
// Missing keys keep these defaults; a host that is not an http(s) origin is ignored with a
// warning.
struct GameSettings {
    std::string storeHost = "https://play.google.com";
    std::string siteHost = "https://www.velmora.com";
    bool offline = false;
};

namespace Settings {
// Replaces the settings by the file's (defaults for what it leaves out). A missing file gives
// the defaults silently unless required; an unreadable one gives them with a warning. False
// when the file was required or present but could not be used.
bool Load(const std::filesystem::path& file, bool required = true);
// The defaults again.
void Reset();
const GameSettings& Get();

// The store's web details page of the game.
std::string StorePageURL();
std::string PrivacyPolicyURL();
}  // namespace Settings
