#include "profile/coin_rules.h"

#include <gtest/gtest.h>

namespace {

TEST(CoinRules, SumsAreExactUpToTheCapAndHeldThere) {
    struct Case {
        double coins;
        double amount;
        double balance;
        bool capped;
    };
    const Case cases[] = {
        {16777216, 1, 16777217, false},
        {1e9, -15, 1e9 - 15, false},
        {1e9 - 15, 2, 1e9 - 13, false},
        {1e15, 1, 1e15 + 1, false},
        {CoinRules::kMaxCoins - 1, 1, CoinRules::kMaxCoins, false},
        {CoinRules::kMaxCoins, 1, CoinRules::kMaxCoins, true},
        {CoinRules::kMaxCoins - 5, CoinRules::kMaxCoins, CoinRules::kMaxCoins, true},
        {-CoinRules::kMaxCoins, -300, -CoinRules::kMaxCoins, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.coins) + " + " + std::to_string(c.amount));
        const CoinRules::Balance balance = CoinRules::Add(c.coins, c.amount);
        EXPECT_EQ(balance.coins, c.balance);
        EXPECT_EQ(balance.capped, c.capped);
    }
}

}  // namespace
