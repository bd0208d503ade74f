#include "app/settings.h"

#include <fstream>
#include <sstream>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/build_settings.h"
#include "platform/debug.h"
#include "platform/url_opener.h"

namespace {
// A scheme and a host (and port), without a path: what the pages are appended to.
bool IsOrigin(const std::string& host) {
    if (!UrlOpener::IsWebUrl(host)) return false;
    const size_t afterScheme = host.find("://") + 3;
    return host.find_first_of("/?#@ \\", afterScheme) == std::string::npos;
}

void ReadHost(const nlohmann::json& json, const char* key, std::string& into) {
    const auto found = json.find(key);
    if (found == json.end()) return;
    std::string host = found->is_string() ? found->get<std::string>() : "";
    while (!host.empty() && host.back() == '/') host.pop_back();
    if (!IsOrigin(host)) {
        Debug::LogWarning(std::string("Settings: ") + key +
                          " must be an http(s) origin such as https://example.com; keeping " +
                          into);
        return;
    }
    into = host;
}

void ReadText(const nlohmann::json& json, const char* key, std::string& into) {
    const auto found = json.find(key);
    if (found == json.end()) return;
    if (found->is_string()) {
        into = found->get<std::string>();
    } else {
        Debug::LogWarning(std::string("Settings: ") + key + " must be text");
    }
}

template <class Number>
void ReadPositive(const nlohmann::json& json, const char* key, Number& into) {
    const auto found = json.find(key);
    if (found == json.end()) return;
    const bool fits = std::is_integral_v<Number> ? found->is_number_unsigned() : found->is_number();
    if (fits && found->get<double>() > 0) {
        into = found->get<Number>();
    } else {
        Debug::LogWarning(std::string("Settings: ") + key + " must be a number above 0");
    }
}
}  // namespace

bool Settings::Load(const std::filesystem::path& file, bool required) {
    BuildSettings::Set({});
    std::ifstream in(file);
    if (!in) {
        if (required) Debug::LogWarning("Settings: cannot read " + file.string());
        return !required;
    }
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
    if (!json.is_object()) {
        Debug::LogWarning("Settings: " + file.string() + " is not a JSON object; using defaults");
        return false;
    }
    GameSettings settings;
    ReadHost(json, "storeHost", settings.storeHost);
    ReadHost(json, "siteHost", settings.siteHost);
    if (const auto offline = json.find("offline"); offline != json.end()) {
        if (offline->is_boolean()) {
            settings.offline = offline->get<bool>();
        } else {
            Debug::LogWarning("Settings: offline must be true or false");
        }
    }
    ReadHost(json, "leaderboardUrl", settings.leaderboardUrl);
    ReadText(json, "leaderboardPublicCode", settings.leaderboardPublicCode);
    ReadText(json, "leaderboardPrivateCode", settings.leaderboardPrivateCode);
    ReadPositive(json, "webConnectTimeoutSeconds", settings.web.connectTimeout);
    ReadPositive(json, "webReadTimeoutSeconds", settings.web.readTimeout);
    ReadPositive(json, "webDeadlineSeconds", settings.web.deadline);
    ReadPositive(json, "webMaxBodyBytes", settings.web.maxBodyBytes);
    BuildSettings::Set(std::move(settings));
    return true;
}
