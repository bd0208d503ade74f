/*
 * Checks the rules that fill a reel strip and place it: weighted symbol draws, the symbol left out
 * on each reel, blank stops, strip lengths and cell coordinates. The generators have fixed seeds,
 * so the statistical tests see the same counts on each run, and their tolerance comes from the
 * binomial spread. One test pins an exact sequence of draws, and the last ones check the geometry
 * with worked numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "slots/par_sheet.h"
#include "slots/strip_rules.h"

namespace slots {
namespace {

using F = Frequency;

// |observed - expected| within 5 standard deviations of a binomial count.
void ExpectCountNear(long observed, long trials, double p) {
    const auto n = static_cast<double>(trials);
    const double sd = std::sqrt(n * p * (1 - p));
    // With 200,000 trials at p = 0.48, sd is about 223, so the count may miss 96,000 by about
    // 1,118. The added 1 leaves some room when p is 0 and sd vanishes.
    EXPECT_NEAR(static_cast<double>(observed), n * p, 5 * sd + 1) << "p = " << p;
}

TEST(StripRulesTest, DrawFollowsTheFrequencyWeights) {
    // The last entry is never drawn, whatever its weight.
    const std::vector<F> table = {F::MostCommon, F::Common, F::LessCommon, F::Rare, F::MostCommon};
    // The weights add up to 25/12, so the expected share of MostCommon is 12/25 = 0.48 and that of
    // Rare 0.12.
    const std::vector<double> weights = {1, 1.0 / 2, 1.0 / 3, 1.0 / 4, 0};
    double total = 0;
    for (double w : weights) total += w;

    RandomGenerator rng(42);
    constexpr long kDraws = 200000;
    std::vector<long> counts(table.size());
    for (long i = 0; i < kDraws; ++i) ++counts[DrawSymbol(rng, table)];
    for (size_t id = 0; id < table.size(); ++id) {
        ExpectCountNear(counts[id], kDraws, weights[id] / total);
    }
    // The tolerance above would let one stray draw of the last entry pass, so zero is asked for
    // exactly.
    EXPECT_EQ(counts.back(), 0);
}

TEST(StripRulesTest, AllRareIsStillUniform) {
    // The last of the four is never drawn, which leaves three equal entries at 1/3 each. A low
    // frequency counts only relative to the others.
    const std::vector<F> table(4, F::Rare);
    RandomGenerator rng(7);
    constexpr long kDraws = 90000;
    std::vector<long> counts(table.size());
    for (long i = 0; i < kDraws; ++i) ++counts[DrawSymbol(rng, table)];
    for (int id = 0; id < 3; ++id) ExpectCountNear(counts[id], kDraws, 1.0 / 3);
}

TEST(StripRulesTest, FiftyWildOnlyOnTheLastReel) {
    const std::vector<F> nine(9, F::MostCommon);
    RandomGenerator rng(3);
    for (int reel = 0; reel < kNumReels; ++reel) {
        std::vector<int> seen(9);
        for (int i = 0; i < 20000; ++i) ++seen[DrawCell(rng, reel, nine)];
        const bool last = reel == kNumReels - 1;
        SCOPED_TRACE(reel);
        // Unlike DrawSymbol, DrawCell can give the last id: the reels before the last show 8 and
        // never 7, the last reel shows 7 and never 8.
        EXPECT_EQ(seen[7] > 0, last);
        EXPECT_EQ(seen[8] > 0, !last);
        for (int id = 0; id < 7; ++id) EXPECT_GT(seen[id], 0);
    }
}

TEST(StripRulesTest, TinyTablesDrawZero) {
    RandomGenerator rng(5);
    const std::vector<F> one = {F::Rare};
    for (int i = 0; i < 100; ++i) EXPECT_EQ(DrawSymbol(rng, one), 0);
    // An empty table also gives 0, which is no valid index there, so a caller must check the size
    // before using it.
    EXPECT_EQ(DrawSymbol(rng, std::vector<F>{}), 0);
}

TEST(StripRulesTest, BlankStopsJustUnderHalfTheTime) {
    RandomGenerator rng(11);
    constexpr long kDraws = 200000;
    long blanks = 0;
    for (long i = 0; i < kDraws; ++i) {
        const float b = DrawBlankStop(rng);
        ASSERT_TRUE(b == 0.0f || b == 0.5f);
        blanks += b > 0 ? 1 : 0;
    }
    ExpectCountNear(blanks, kDraws, BlankStopProbability());
    EXPECT_NEAR(BlankStopProbability(), 4.99 / 9.99, 1e-6);
}

// Seeded sessions replay the same strips, so the draws a strip consumes per cell must never
// change: these values were drawn by the first version of the strip draw.
TEST(StripRulesTest, SeededStreamIsStable) {
    const std::vector<F> table = {F::MostCommon, F::Common,    F::LessCommon, F::Rare,
                                  F::MostCommon, F::Common,    F::Rare,       F::Rare,
                                  F::MostCommon, F::MostCommon};
    const std::vector<std::vector<int>> expected = {
        {8, 0, 8, 1, 2, 3, 4, 4}, {4, 8, 6, 8, 5, 2, 4, 0}, {8, 5, 8, 2, 4, 5, 5, 1}};
    const std::vector<float> expectedBlanks = {0, 0.5f, 0.5f};
    RandomGenerator rng(2024);
    for (int reel = 0; reel < kNumReels; ++reel) {
        // The blank stop is drawn before the cells of its reel, and one generator runs through all
        // the reels, so an extra draw anywhere shifts what follows.
        EXPECT_EQ(DrawBlankStop(rng), expectedBlanks[reel]);
        std::vector<int> cells(8);
        for (int& cell : cells) cell = DrawCell(rng, reel, table);
        EXPECT_EQ(cells, expected[reel]) << "reel " << reel;
    }
    // Catches a change in the number of draws consumed even if the cells above came out the same.
    EXPECT_EQ(rng.Next(), 14547788686533265809ull);
}

// The draw compares the integer steps of u = Range(0f, 1f); that must be the float test itself.
TEST(StripRulesTest, AcceptanceStepsMatchTheFloatTest) {
    for (F f : {F::MostCommon, F::Common, F::LessCommon, F::Rare}) {
        const uint32_t bits = AcceptanceBits(f);
        const float threshold = kAcceptance[static_cast<int>(f)];
        const auto u = [](uint32_t k) {
            return static_cast<float>(k) / static_cast<float>(RandomGenerator::kUnitSteps);
        };
        SCOPED_TRACE(static_cast<int>(f));
        // The step count is the first one that fails: one step lower is still under the threshold.
        // As u grows with k, comparing k with bits gives the same answer as comparing u with the
        // threshold.
        EXPECT_LT(u(bits - 1), threshold);
        EXPECT_FALSE(u(bits) < threshold);
    }
}

TEST(StripRulesTest, StripLengths) {
    EXPECT_EQ(StripLength(0, 30, 5), 30);
    EXPECT_EQ(StripLength(1, 30, 5), 35);
    EXPECT_EQ(StripLength(2, 30, 5), 40);
    // Face rows count back from the end of the strip: of 40 cells, row 0 is index 39 and row 2 is
    // index 37.
    EXPECT_EQ(FaceCellIndex(40, 0), 39);
    EXPECT_EQ(FaceCellIndex(40, 2), 37);
}

TEST(StripRulesTest, RestHeightPutsTheMiddleRowAtTheOffset) {
    constexpr float kCell = 2;
    constexpr float kOffsetY = -1.1f;
    // The middle cell has index 28, so the reel rests at -1.1 - 28 * 2 = -57.1.
    const float rest = RestHeight(30, kCell, kOffsetY, 0, 1);
    EXPECT_FLOAT_EQ(rest, -57.1f);
    // Middle cell (index N - 2) then sits at reelOffsetY, Top one cell above.
    EXPECT_NEAR(rest + 28 * kCell, kOffsetY, 1e-5);
    EXPECT_NEAR(rest + 29 * kCell, 0.9f, 1e-5);
    // A blank stop lowers the reel by one world unit.
    EXPECT_FLOAT_EQ(RestHeight(30, kCell, kOffsetY, 0.5f, 1), -58.1f);
    // Ten more cells of height 2 lower the reel by another 20, from -58.1 to -78.1.
    EXPECT_FLOAT_EQ(RestHeight(40, kCell, kOffsetY, 0.5f, 1), -78.1f);
}

TEST(StripRulesTest, CellColumns) {
    // Neighbouring columns are 2 + 0.4 = 2.4 apart: -2.45, -0.05, 2.35.
    EXPECT_NEAR(CellX(0, 2, 0.15f, 0.4f), -2.45f, 1e-5);
    EXPECT_NEAR(CellX(1, 2, 0.15f, 0.4f), -0.05f, 1e-5);
    EXPECT_FLOAT_EQ(CellX(2, 2, 0.15f, 0.4f), 2.35f);
}

}  // namespace
}  // namespace slots
