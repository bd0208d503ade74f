#include "leaderboard/leaderboard_rules.h"

#include <cmath>
#include <limits>

int LeaderboardRules::ScoreToPost(float coins) {
    if (std::isnan(coins)) return 0;
    // 2^31 is exactly a float; every float below it converts without overflow.
    constexpr float kLimit = 2147483648.0f;
    if (coins >= kLimit) return std::numeric_limits<int>::max();
    if (coins <= -kLimit) return std::numeric_limits<int>::min();
    return static_cast<int>(coins);
}
