/*
 * Checks the scoring rules as plain functions, with no engine or scene: the sum of a hand, the
 * value of a pattern and the colour of a suit.
 */
#include "cards/card_rules.h"

#include <gtest/gtest.h>

#include <vector>

// An ace counts 11 while the hand stays within 21, otherwise 1. "A 9 A" is 11 + 9 + 1 = 21, and "5
// 6 A" is 12 because 22 would be too much. A hand can still go over, as 1 + 6 + 9 + 9 = 25 does.
TEST(CardRulesTest, HandScoresCountAcesSoft) {
    constexpr int A = 11;
    constexpr int K = 10;
    constexpr int Q = 10;
    const struct {
        const char* hand;
        std::vector<int> values;
        int score;
    } cases[] = {
        {"A K", {A, K}, 21},      {"A A", {A, A}, 12},      {"A 5 K", {A, 5, K}, 16},
        {"A A K", {A, A, K}, 12}, {"K Q 2", {K, Q, 2}, 22}, {"none", {}, 0},
        {"A 9 A", {A, 9, A}, 21}, {"5 6 A", {5, 6, A}, 12}, {"A 6 9 9", {A, 6, 9, 9}, 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hand);
        EXPECT_EQ(CardRules::Score(c.values), c.score);
    }
}

TEST(CardRulesTest, ValuesAndColoursBySuitAndPattern) {
    const struct {
        int pattern, value;
    } values[] = {{1, 11}, {2, 2}, {7, 7}, {10, 10}, {0, 10}, {11, 0}, {-3, 0}};
    for (const auto& v : values) {
        SCOPED_TRACE(v.pattern);
        EXPECT_EQ(CardRules::Value(v.pattern), v.value);
    }
    for (const char* red : {"Heart", "Diamond"}) EXPECT_TRUE(CardRules::IsRedSuit(red)) << red;
    // The match is exact, and whatever is not a red suit counts as black, even an unknown or empty
    // name.
    for (const char* black : {"Spade", "Club", "heart", "", "Star"})
        EXPECT_FALSE(CardRules::IsRedSuit(black)) << black;
}
