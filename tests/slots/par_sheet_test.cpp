/*
 * Holds the computed par sheet of a slot machine against design limits, against odds worked out
 * from the symbol weights, and against simulated play. The tests load a configuration, pass it to
 * ComputeParSheet with a line count and a bet setting, and check how the resulting figures relate.
 * For the simulation, CompareWithPar pairs each estimate with its exact figure and reports whether
 * it falls inside the bound.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "slots/machine_config.h"
#include "slots/par_sheet.h"
#include "slots/simulation.h"
#include "slots/simulation_verdict.h"

namespace slots {
namespace {

// A failed load is recorded with EXPECT, since ASSERT cannot be used in a function that returns a
// value. The caller then goes on with a default MachineConfig, so later failures in the same test
// may only follow from the first.
MachineConfig Load(const std::string& path) {
    MachineConfigResult r = LoadMachineConfig(path);
    EXPECT_TRUE(r.config) << r.error;
    return r.config ? *r.config : MachineConfig{};
}

const std::string kCrossedLines = CORVANTIS_TEST_DATA "/machines/crossed_lines.json";

TEST(ParSheetTest, ShippedMachineReturnIsInTheDesignedBand) {
    const ParSheet par = ComputeParSheet(Load(DefaultMachinePath()), 5, 0);
    EXPECT_GE(par.baseReturn, 0.88);
    EXPECT_LE(par.baseReturn, 0.97);
    EXPECT_DOUBLE_EQ(par.doublePayoutReturn, 2 * par.baseReturn);
    EXPECT_GT(par.hitFrequency, 0.15);
    EXPECT_GT(par.bigWinProbabilityDouble, par.bigWinProbability);
    double total = 0;
    for (double p : par.winDistribution) total += p;
    EXPECT_NEAR(total, 1, 1e-12);
    double share = 0;
    for (const WinningCombination& c : par.combinations) share += c.returnShare;
    EXPECT_NEAR(share, 1, 1e-12);
}

// The boost offers more bonus symbols: on the shipped machine it must have some to add.
TEST(ParSheetTest, TheBonusBoostFiguresAreThoseOfTheBonusSymbolAtMostCommon) {
    MachineConfig m = Load(DefaultMachinePath());
    const ParSheet par = ComputeParSheet(m, 5, 0);
    EXPECT_GT(par.boostedBonusProbability, 10 * par.bonusProbability);
    EXPECT_GT(par.boostedAnticipationProbability, 4 * par.anticipationProbability);
    // The first sheet is taken before this change, so its boosted figures are compared with the
    // plain figures of the altered machine.
    m.iconInfo[m.BonusIconID()].frequency = Frequency::MostCommon;
    const ParSheet boosted = ComputeParSheet(m, 5, 0);
    EXPECT_DOUBLE_EQ(par.boostedBonusProbability, boosted.bonusProbability);
    EXPECT_DOUBLE_EQ(par.boostedAnticipationProbability, boosted.anticipationProbability);
    EXPECT_DOUBLE_EQ(par.boostedReturn, boosted.baseReturn);
    // Every other symbol grows a little rarer meanwhile; the return stays in the band.
    EXPECT_LT(par.boostedReturn, par.baseReturn);
    EXPECT_GE(par.boostedReturn, 0.88);
}

TEST(ParSheetTest, ReelOddsFollowTheWeights) {
    const MachineConfig m = Load(DefaultMachinePath());
    const ParSheet par = ComputeParSheet(m, 5, 0);
    double weights = 0;
    // The last icon is left out of the sum, and its probability is expected to be 0 below. A
    // frequency value of 0 weighs 1, a value of 2 weighs 1/3.
    for (size_t g = 0; g + 1 < m.iconInfo.size(); ++g) {
        weights += 1.0 / (static_cast<int>(m.iconInfo[g].frequency) + 1);
    }
    const double cherry = 1.0 / (static_cast<int>(m.iconInfo[0].frequency) + 1) / weights;
    const double fifty = 1.0 / (static_cast<int>(m.iconInfo[7].frequency) + 1) / weights;
    for (int r = 0; r < kNumReels; ++r) {
        SCOPED_TRACE(r);
        EXPECT_NEAR(par.reels[r].symbol[0], cherry, 1e-6);
        // Symbol 7 can appear on the third reel only. On the first two its share goes to symbol 8,
        // which is why that one is likelier on reel 0 than on reel 2.
        EXPECT_NEAR(par.reels[r].symbol[7], r == 2 ? fifty : 0, 1e-6);
        EXPECT_EQ(par.reels[r].symbol.back(), 0);
        EXPECT_NEAR(std::accumulate(par.reels[r].symbol.begin(), par.reels[r].symbol.end(), 0.0), 1,
                    1e-12);
    }
    EXPECT_GT(par.reels[0].symbol[8], par.reels[2].symbol[8]);
}

TEST(ParSheetTest, LineCountChangesHitsNotReturn) {
    const MachineConfig m = Load(DefaultMachinePath());
    const ParSheet one = ComputeParSheet(m, 1, 0);
    const ParSheet five = ComputeParSheet(m, 5, 2);
    EXPECT_NEAR(one.baseReturn, five.baseReturn, 1e-12);
    EXPECT_NEAR(one.hitFrequency, one.paylines[0].payProbability, 1e-12);
    EXPECT_GT(five.hitFrequency, one.hitFrequency);
    // Bet setting 2 pays three times what setting 0 pays on the same line, while the return, being
    // relative to the bet, stays the same.
    EXPECT_NEAR(five.paylines[0].expectedPay, 3 * one.paylines[0].expectedPay, 1e-9);
    // Only the last active line can start the bonus, so more lines give no extra chance of it.
    EXPECT_DOUBLE_EQ(one.bonusProbability, five.bonusProbability);
}

// Every exact figure inside the set's bound in a seeded run (deterministic), with either draw.
void ExpectParMatchesSimulation(const MachineConfig& m, uint64_t spins) {
    const ParSheet par = ComputeParSheet(m, static_cast<int>(m.lineInfo.size()), 0);
    for (SimulationDraw draw : {SimulationDraw::Table, SimulationDraw::Game}) {
        SCOPED_TRACE(draw == SimulationDraw::Game ? "game draw" : "table draw");
        SimulationOptions options;
        options.spins = spins;
        options.seed = 2024;
        options.threads = 2;
        options.draw = draw;
        for (const Figure& f : CompareWithPar(RunSimulation(m, options), par).figures) {
            EXPECT_TRUE(f.inside) << f.name << ": " << f.estimate.value << " vs " << f.exact
                                  << ", z " << f.z;
        }
    }
}

TEST(ParSheetTest, AgreesWithSimulationOnTheShippedMachine) {
    ExpectParMatchesSimulation(Load(DefaultMachinePath()), 400'000);
}

// The diagonals share the centre cell, so the joint figures need the dependent enumeration.
TEST(ParSheetTest, AgreesWithSimulationOnCrossedLines) {
    ExpectParMatchesSimulation(Load(kCrossedLines), 300'000);
}

}  // namespace
}  // namespace slots
