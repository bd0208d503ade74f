#pragma once

#include <optional>
#include <string>
#include <vector>

// The ad settings reply, read field by field: "ad", the banner, interstitial, video and fallback
// video sources at positions 1 to 4, anywhere after them a "net" marker with a count and the
// mediation networks to switch off, and anywhere pairs of an AdMob key and its value.
namespace AdsRules {
// The source at a position when it is a decimal integer from 1 to numberOfSource; nothing when
// the field is missing, not a number or out of that range.
std::optional<int> Source(const std::vector<std::string>& values, size_t position,
                          int numberOfSource);
// The index of the last "net" field after position 0 ("ad" holds that), 0 when there is none.
int NetPosition(const std::vector<std::string>& values);
// The count after the marker, when it is a positive integer.
std::optional<int> NetCount(const std::vector<std::string>& values, int netPosition);
// The networks the count names, as far as the reply goes.
std::vector<std::string> NetNames(const std::vector<std::string>& values, int netPosition,
                                  int numOfNet);

// The AdMob values the reply names; later pairs replace earlier ones, a key in the last field has
// no value.
struct AdmobKeys {
    std::optional<std::string> keyFromServer, admobAppId, admobBanner, admobInterstitial,
        admobVideo, admobInit;
};
AdmobKeys ReadAdmobKeys(const std::vector<std::string>& values);
}  // namespace AdsRules
