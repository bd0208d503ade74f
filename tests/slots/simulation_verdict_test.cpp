#include <gtest/gtest.h>

#include <cmath>

#include "slots/simulation_verdict.h"

namespace slots {
namespace {

TEST(SimulationVerdictTest, BoundHoldsForTheWholeSet) {
    // Two-sided normal quantiles at 1 - 0.01 / k.
    const std::vector<std::pair<int, double>> cases = {{1, 2.5758}, {2, 2.8070}, {10, 3.2905}};
    for (const auto& [figures, bound] : cases) {
        SCOPED_TRACE(figures);
        EXPECT_NEAR(FamilyZBound(figures), bound, 1e-4);
    }
}

TEST(SimulationVerdictTest, WilsonIntervalBracketsTheProportion) {
    const Estimate e = EstimateProportion(250, 1000, 1.959964);
    EXPECT_DOUBLE_EQ(e.value, 0.25);
    EXPECT_NEAR(e.low, 0.2241, 1e-3);
    EXPECT_NEAR(e.high, 0.2779, 1e-3);
    EXPECT_GE(EstimateProportion(0, 100, 3).low, 0);
    EXPECT_GT(EstimateProportion(0, 100, 3).high, 0);
    EXPECT_LE(EstimateProportion(100, 100, 3).high, 1);
}

// A run of a million spins whose figures sit where the exact ones are, except the hit frequency,
// which sits `hitZ` standard errors away.
struct Fixture {
    SimulationResult result;
    ParSheet par;
};

Fixture RunWithHitsAt(double hitZ) {
    constexpr double kSpins = 1e6, kHitRate = 0.25;
    Fixture f;
    f.result.lines = 5;
    f.result.lineBet = 1;
    SimulationCounts& c = f.result.counts;
    c.spins = static_cast<uint64_t>(kSpins);
    // Mean 4.5 coins of a 5-coin bet, variance 100.
    f.par.baseReturn = 0.9;
    c.winCoins = static_cast<uint64_t>(4.5 * kSpins);
    c.winCoinsSquared = kSpins * (100 + 4.5 * 4.5);
    f.par.hitFrequency = kHitRate;
    c.hits = static_cast<uint64_t>(
        std::llround(kSpins * kHitRate + hitZ * std::sqrt(kSpins * kHitRate * (1 - kHitRate))));
    f.par.bonusProbability = 1e-5;
    c.bonusTriggers = 10;
    f.par.bigWinProbability = 0.02;
    c.winBuckets = {750'000, 150'000, 40'000, 30'000, 10'000, 20'000};
    f.par.winDistribution = {0.75, 0.15, 0.04, 0.03, 0.01, 0.02};
    return f;
}

TEST(SimulationVerdictTest, MarksOutsideOnlyPastTheSetsBound) {
    struct Case {
        double hitZ;
        bool inside;
    };
    // Three standard errors fail a single 95 % test but are ordinary among ten figures.
    const std::vector<Case> cases = {{0, true},     {3.0, true},   {-3.0, true},
                                     {3.35, false}, {-3.5, false}, {8, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hitZ);
        const Fixture f = RunWithHitsAt(c.hitZ);
        const Verdict v = CompareWithPar(f.result, f.par);
        ASSERT_EQ(v.figures.size(), 4u + kWinBuckets);
        EXPECT_NEAR(v.zBound, 3.2905, 1e-4);
        const Figure& hits = v.figures[1];
        EXPECT_EQ(hits.name, "hit frequency");
        EXPECT_NEAR(hits.z, c.hitZ, 0.01);
        EXPECT_EQ(hits.inside, c.inside);
        EXPECT_EQ(v.AllInside(), c.inside);
        for (const Figure& other : v.figures) {
            SCOPED_TRACE(other.name);
            if (&other != &hits) {
                EXPECT_TRUE(other.inside) << other.z;
            }
            // The interval is the bound's own: it holds the exact value just when |z| does.
            EXPECT_EQ(other.estimate.Contains(other.exact), other.inside);
        }
    }
}

TEST(SimulationVerdictTest, AnEventThatCannotHappenIsOutside) {
    Fixture f = RunWithHitsAt(0);
    f.par.bonusProbability = 0;
    EXPECT_FALSE(CompareWithPar(f.result, f.par).figures[2].inside);
    f.result.counts.bonusTriggers = 0;
    const Figure bonus = CompareWithPar(f.result, f.par).figures[2];
    EXPECT_TRUE(bonus.inside);
    EXPECT_EQ(bonus.z, 0);
}

}  // namespace
}  // namespace slots
