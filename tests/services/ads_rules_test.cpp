#include "services/ads_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "services/reply_rules.h"

namespace {
std::vector<std::string> Fields(const char* reply) {
    return ReplyRules::Split(reply);
}
}  // namespace

TEST(AdsRulesTest, ASourceIsANumberFromOneToTheNumberOfSources) {
    const auto values = Fields("ad|0|4|x|1|3| 2\n|-1|");
    const std::optional<int> expected[] = {
        std::nullopt, std::nullopt, std::nullopt, std::nullopt, 1, 3, 2,
        std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    for (size_t position = 0; position < std::size(expected); ++position) {
        SCOPED_TRACE(position);
        EXPECT_EQ(AdsRules::Source(values, position, 3), expected[position]);
    }
}

TEST(AdsRulesTest, TheLastNetMarkerAfterTheFirstFieldNamesTheNetworksToSwitchOff) {
    struct Case {
        const char* reply;
        int netPosition;
        std::optional<int> count;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"ad|2|2|3|2|net|2|vungle|admob", 5, 2, {"vungle", "admob"}},
        {"ad|1|1|1|1", 0, std::nullopt, {}},
        {"net|1|1|1|1", 0, std::nullopt, {}},
        {"ad|net|1|a|net|3|b|c", 4, 3, {"b", "c"}},
        {"ad|1|net|0|a", 2, std::nullopt, {}},
        {"ad|1|net|-2|a", 2, std::nullopt, {}},
        {"ad|1|net|two|a", 2, std::nullopt, {}},
        {"ad|1|net", 2, std::nullopt, {}},
        {"ad|1|net|1|", 2, 1, {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        const auto values = Fields(c.reply);
        const int position = AdsRules::NetPosition(values);
        EXPECT_EQ(position, c.netPosition);
        const auto count = AdsRules::NetCount(values, position);
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(AdsRules::NetNames(values, position, count.value_or(0)), c.names);
    }
}

TEST(AdsRulesTest, AdmobKeysTakeTheFieldAfterThemAndTheLastPairWins) {
    const auto keys = AdsRules::ReadAdmobKeys(Fields(
        "ad|1|1|1|1|admobBanner|b1|keyFromServer|yes|admobBanner|b2|admobInit|no|admobVideo"));
    EXPECT_EQ(keys.keyFromServer, "yes");
    EXPECT_EQ(keys.admobBanner, "b2");
    EXPECT_EQ(keys.admobInit, "no");
    // A key in the last field has nothing after it.
    EXPECT_EQ(keys.admobVideo, std::nullopt);
    EXPECT_EQ(keys.admobAppId, std::nullopt);
    EXPECT_EQ(keys.admobInterstitial, std::nullopt);
}
