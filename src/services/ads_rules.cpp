#include "services/ads_rules.h"

#include <utility>

#include "services/reply_rules.h"

std::optional<int> AdsRules::Source(const std::vector<std::string>& values, size_t position,
                                    int numberOfSource) {
    if (position >= values.size()) return std::nullopt;
    const auto value = ReplyRules::ParseInt(values[position]);
    if (!value || *value < 1 || *value > numberOfSource) return std::nullopt;
    return value;
}

int AdsRules::NetPosition(const std::vector<std::string>& values) {
    for (size_t i = values.size(); i-- > 1;) {
        if (values[i] == "net") return static_cast<int>(i);
    }
    return 0;
}

std::optional<int> AdsRules::NetCount(const std::vector<std::string>& values, int netPosition) {
    const auto count = static_cast<size_t>(netPosition) + 1;
    if (netPosition < 1 || count >= values.size()) return std::nullopt;
    const auto value = ReplyRules::ParseInt(values[count]);
    if (!value || *value < 1) return std::nullopt;
    return value;
}

std::vector<std::string> AdsRules::NetNames(const std::vector<std::string>& values, int netPosition,
                                            int numOfNet) {
    std::vector<std::string> names;
    for (int k = 0; k < numOfNet; ++k) {
        const auto at = static_cast<size_t>(netPosition) + 2 + static_cast<size_t>(k);
        if (at >= values.size()) break;
        names.push_back(values[at]);
    }
    return names;
}

AdsRules::AdmobKeys AdsRules::ReadAdmobKeys(const std::vector<std::string>& values) {
    AdmobKeys keys;
    const std::pair<const char*, std::optional<std::string> AdmobKeys::*> named[] = {
        {"keyFromServer", &AdmobKeys::keyFromServer},
        {"admobAppId", &AdmobKeys::admobAppId},
        {"admobBanner", &AdmobKeys::admobBanner},
        {"admobInterstitial", &AdmobKeys::admobInterstitial},
        {"admobVideo", &AdmobKeys::admobVideo},
        {"admobInit", &AdmobKeys::admobInit},
    };
    for (size_t i = 0; i + 1 < values.size(); ++i) {
        for (const auto& [name, field] : named) {
            if (values[i] == name) keys.*field = values[i + 1];
        }
    }
    return keys;
}
