// A settings file: the defaults or values within their bounds, hosts that are web origins.
#include "app/settings.h"
#include "fuzz_check.h"
#include "platform/debug.h"
#include "platform/printable_text.h"
#include "platform/url_opener.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Debug::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<GameSettings> settings = Settings::Parse(AsText(data, size), "fuzz.json");
    if (!settings) return 0;
    for (const std::string* host :
         {&settings->storeHost, &settings->siteHost, &settings->leaderboardUrl}) {
        Require(UrlOpener::IsWebUrl(*host), "a host is a web address");
        Require(!PrintableText::HasHiddenCharacter(*host), "a host shows every character");
    }
    const WebLimits& web = settings->web;
    Require(web.connectTimeout > 0 && web.connectTimeout <= 600, "the connect time-out is bounded");
    Require(web.readTimeout > 0 && web.readTimeout <= 600, "the read time-out is bounded");
    Require(web.deadline > 0 && web.deadline <= 3600, "the deadline is bounded");
    Require(web.maxBodyBytes > 0 && web.maxBodyBytes <= (64u << 20), "the body cap is bounded");
    return 0;
}
