#include <gtest/gtest.h>

#include "slots/machine_config.h"
#include "slots/simulation.h"

namespace slots {
namespace {

class SimulationTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        MachineConfigResult r = LoadMachineConfig(DefaultMachinePath());
        ASSERT_TRUE(r.config) << r.error;
        machine_ = new MachineConfig(*r.config);
    }
    static void TearDownTestSuite() { delete machine_; }

    static SimulationResult Run(uint64_t seed, int threads, uint64_t spins = 100'000) {
        SimulationOptions o;
        o.spins = spins;
        o.seed = seed;
        o.threads = threads;
        return RunSimulation(*machine_, o);
    }

    static bool SameCounts(const SimulationCounts& a, const SimulationCounts& b) {
        return a.spins == b.spins && a.winCoins == b.winCoins && a.hits == b.hits &&
               a.bonusTriggers == b.bonusTriggers && a.winBuckets == b.winBuckets &&
               a.winCoinsSquared == b.winCoinsSquared;
    }

    static MachineConfig* machine_;
};

MachineConfig* SimulationTest::machine_ = nullptr;

TEST_F(SimulationTest, SameSeedSameFigures) {
    EXPECT_TRUE(SameCounts(Run(9, 3).counts, Run(9, 3).counts));
    EXPECT_FALSE(SameCounts(Run(9, 3).counts, Run(10, 3).counts));
}

TEST_F(SimulationTest, EverySpinIsCounted) {
    const SimulationResult r = Run(1, 4, 100'003);
    EXPECT_EQ(r.counts.spins, 100'003u);
    uint64_t bucketed = 0;
    for (uint64_t b : r.counts.winBuckets) bucketed += b;
    EXPECT_EQ(bucketed, 100'003u);
    EXPECT_EQ(r.counts.hits, 100'003u - r.counts.winBuckets[0]);
    EXPECT_EQ(r.lines, 5);
}

TEST_F(SimulationTest, OneAndFourThreadsAgreeWithinTheirIntervals) {
    const SimulationResult one = Run(77, 1, 200'000);
    const SimulationResult four = Run(77, 4, 200'000);
    const Estimate a = EstimateReturn(one), b = EstimateReturn(four);
    EXPECT_TRUE(a.Contains(b.value) || b.Contains(a.value)) << a.value << " vs " << b.value;
    const Estimate ha = EstimateProportion(one.counts.hits, one.counts.spins);
    const Estimate hb = EstimateProportion(four.counts.hits, four.counts.spins);
    EXPECT_TRUE(ha.Contains(hb.value) || hb.Contains(ha.value)) << ha.value << " vs " << hb.value;
    // Different thread counts split the spins differently, so the streams differ.
    EXPECT_FALSE(SameCounts(one.counts, four.counts));
}

TEST_F(SimulationTest, BetIndexScalesTheCoinsNotTheReturn) {
    SimulationOptions o;
    o.spins = 50'000;
    o.seed = 5;
    o.betIndex = 2;
    o.lines = 3;
    const SimulationResult r = RunSimulation(*machine_, o);
    const SimulationResult base = [&] {
        o.betIndex = 0;
        return RunSimulation(*machine_, o);
    }();
    EXPECT_EQ(r.lines, 3);
    EXPECT_EQ(r.counts.winCoins, 3 * base.counts.winCoins);
    EXPECT_DOUBLE_EQ(EstimateReturn(r).value, EstimateReturn(base).value);
}

TEST(EstimateTest, WilsonIntervalBracketsTheProportion) {
    const Estimate e = EstimateProportion(250, 1000);
    EXPECT_DOUBLE_EQ(e.value, 0.25);
    EXPECT_NEAR(e.low, 0.2241, 1e-3);
    EXPECT_NEAR(e.high, 0.2779, 1e-3);
    EXPECT_GE(EstimateProportion(0, 100).low, 0);
    EXPECT_GT(EstimateProportion(0, 100).high, 0);
}

}  // namespace
}  // namespace slots
