/*
 * Checks the ranges of RandomGenerator, that its sequence depends on the seed alone, and that the
 * shared Random keeps its draws apart from those made for looks.
 */
#include "platform/random.h"

#include <gtest/gtest.h>

#include <set>

TEST(RandomGenerator, IntegerRangesExcludeTheUpperBound) {
    RandomGenerator rng(7);
    std::set<int> seen;
    for (int i = 0; i < 10000; ++i) {
        const int v = rng.Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    // The values -2, -1, 0, 1 and 2 must all turn up, so both ends of the range are reached.
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(rng.Range(4, 4), 4);
    // An empty or reversed range gives the lower bound.
    EXPECT_EQ(rng.Range(4, 1), 4);
}

TEST(RandomGenerator, FloatRangesStayInsideBothEnds) {
    RandomGenerator rng(11);
    // Each starts at the opposite end, so the first draw already replaces it or equals it.
    float low = 1;
    float high = 0;
    for (int i = 0; i < 100000; ++i) {
        const float v = rng.Range(0.0f, 1.0f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    // Of 100,000 even draws about 100 fall below 0.001, so missing either end means a skewed
    // range.
    EXPECT_LT(low, 0.001f);
    EXPECT_GT(high, 0.999f);
}

TEST(RandomGenerator, TheSameSeedGivesTheSameSequence) {
    RandomGenerator a(42);
    RandomGenerator b(42);
    RandomGenerator c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const auto va = a.Next();
        EXPECT_EQ(va, b.Next());
        differs |= va != c.Next();
    }
    EXPECT_TRUE(differs);
}

// Decorations draw from their own generator: whatever they draw, the game's sequence for a seed
// stays the same.
TEST(RandomGenerator, LooksNeverShiftTheEnginesDraws) {
    Random::InitState(42);
    const int first = Random::Range(0, 1000000);
    Random::InitState(42);
    // If these ten shared the engine's state, the next draw would be the eleventh of the seed and
    // not the first.
    for (int i = 0; i < 10; ++i) Random::Looks().Range(0.0f, 1.0f);
    EXPECT_EQ(Random::Range(0, 1000000), first);
}
