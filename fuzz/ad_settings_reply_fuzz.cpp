// The maker's ad settings reply, read as the advertising component reads it: sources within the
// networks, as many networks to switch off as the reply names at most, AdMob values taken from
// the reply's own fields, and every field a logged line shows printable.
#include <algorithm>

#include "fuzz_check.h"
#include "platform/printable_text.h"
#include "services/ads_rules.h"
#include "services/reply_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = AsText(data, size);
    if (text.find('|') == std::string_view::npos) return 0;
    const std::vector<std::string> values = ReplyRules::Split(text);
    if (values.front() != "ad") return 0;
    constexpr int kNetworks = 3;
    for (size_t position = 1; position <= 4; ++position) {
        if (const auto source = AdsRules::Source(values, position, kNetworks)) {
            Require(*source >= 1 && *source <= kNetworks, "a source is one of the networks");
        }
    }
    const int net = AdsRules::NetPosition(values);
    Require(net == 0 || values[static_cast<size_t>(net)] == "net", "the marker is a net field");
    if (const auto count = AdsRules::NetCount(values, net)) {
        Require(*count >= 1, "the count is positive");
        const auto names = AdsRules::NetNames(values, net, *count);
        Require(names.size() <= static_cast<size_t>(*count), "no more names than counted");
        for (const std::string& name : names) {
            Require(IsPrintableAscii(PrintableText::Excerpt(name, ReplyRules::kLoggedChars)),
                    "a logged name is printable");
        }
    }
    const AdsRules::AdmobKeys keys = AdsRules::ReadAdmobKeys(values);
    for (const auto* key : {&keys.keyFromServer, &keys.admobAppId, &keys.admobBanner,
                            &keys.admobInterstitial, &keys.admobVideo, &keys.admobInit}) {
        Require(!*key || std::find(values.begin(), values.end(), **key) != values.end(),
                "an AdMob value is a field of the reply");
    }
    return 0;
}
