#include "profile/coin_carriers.h"

#include <gtest/gtest.h>

TEST(CoinCarriers, InstancesOfOneClassShareTheirCoinsAndClassesDoNot) {
    WheelScore written, read;
    MemoryScore other;
    BetScore bet;
    written.setCoins(250);
    other.setCoins(7);
    bet.setCoins(-40);
    EXPECT_EQ(read.getCoins(), 250);
    EXPECT_EQ(read.tempCoins, 250);
    EXPECT_EQ(MemoryScore{}.getCoins(), 7);
    EXPECT_EQ(BetScore{}.getCoins(), -40);
    Score::coins = 99.9f;
    EXPECT_EQ(Score{}.getCoins(), 99);
    WheelScore::coins = MemoryScore::coins = BetScore::coins = Score::coins = 0;
}
