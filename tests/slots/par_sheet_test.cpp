#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "platform/asset_folder.h"
#include "slots/machine_config.h"
#include "slots/par_sheet.h"
#include "slots/simulation.h"
#include "slots/simulation_verdict.h"

namespace slots {
namespace {

// The pay table of a machine file that sets no pays.
const PayTable kStandard;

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
// A healthy machine's run marks a figure outside 1 % of the time, so a redesigned machine may
// want another seed (Copperbell's new pays put 2024's 10-19 bucket at z 3.8; 2e7 spins: z -1.1).
void ExpectParMatchesSimulation(const MachineConfig& m, uint64_t spins) {
    const ParSheet par = ComputeParSheet(m, static_cast<int>(m.lineInfo.size()), 0);
    for (SimulationDraw draw : {SimulationDraw::Table, SimulationDraw::Game}) {
        SCOPED_TRACE(draw == SimulationDraw::Game ? "game draw" : "table draw");
        SimulationOptions options;
        options.spins = spins;
        options.seed = 7;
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

TEST(ParSheetTest, AgreesWithSimulationOnTheOtherMachines) {
    for (const char* machine : {"machines/copperbell.json", "machines/velvet_crown.json"}) {
        SCOPED_TRACE(machine);
        ExpectParMatchesSimulation(Load(AssetFolder::Of(machine).string()), 200'000);
    }
}

// The diagonals share the centre cell, so the joint figures need the dependent enumeration.
TEST(ParSheetTest, AgreesWithSimulationOnCrossedLines) {
    ExpectParMatchesSimulation(Load(kCrossedLines), 300'000);
}

// A small machine of two lines crossing in the middle of the second reel, worked out here cell by
// cell over symbol IDs (not the sheet's pay classes): every face of the five cells the lines
// cross, every blank-stop pattern.
TEST(ParSheetTest, DeviationBandsAndLargestWinMatchAFaceByFaceCount) {
    MachineConfig m;
    for (Frequency f :
         {Frequency::Common, Frequency::LessCommon, Frequency::Rare, Frequency::MostCommon,
          Frequency::Common, Frequency::LessCommon, Frequency::Rare, Frequency::Rare,
          Frequency::Common, Frequency::Rare, Frequency::MostCommon}) {
        SymbolConfig symbol;
        symbol.frequency = f;
        m.iconInfo.push_back(symbol);
    }
    m.iconInfo[9].iconType = IconType::Bonus;
    m.lineInfo.resize(2);
    m.lineInfo[1].rows = {slot::Top, slot::Middle, slot::Bottom};
    const ParSheet par = ComputeParSheet(m, 2, 0);

    // Entry g of the ten drawn ones is accepted with 1 / (frequency + 1); the fifty-times wild
    // shows as ID 8 on the first two reels. The draw compares 2^-24 steps, so 1 / 3 is a little
    // above a third: the figures agree to a part in a million.
    const std::vector<double> weight = {1.0 / 2, 1.0 / 3, 1.0 / 4, 1.0,     1.0 / 2,
                                        1.0 / 3, 1.0 / 4, 1.0 / 4, 1.0 / 2, 1.0 / 4};
    const double sum = std::accumulate(weight.begin(), weight.end(), 0.0);
    auto odds = [&](int id, int reel) {
        if (id == kFiftyWildID && reel < 2) return 0.0;
        return (weight[id] + (id == kFiftyWildStandInID && reel < 2 ? weight[7] : 0)) / sum;
    };
    const double b = BlankStopProbability();
    double mean = 0;
    double square = 0;
    int largest = 0;
    double largestOdds = 0;
    // Cells: reel 0 middle and top, reel 1 middle, reel 2 middle and bottom.
    const int ids = static_cast<int>(weight.size());
    for (int blank = 0; blank < 8; ++blank) {
        double blankOdds = 1;
        for (int r = 0; r < 3; ++r) blankOdds *= (blank >> r & 1) ? b : 1 - b;
        for (int c = 0; c < ids * ids * ids * ids * ids; ++c) {
            const int m0 = c % ids;
            const int t0 = c / ids % ids;
            const int m1 = c / ids / ids % ids;
            const int m2 = c / ids / ids / ids % ids;
            const int b2 = c / ids / ids / ids / ids;
            const double p =
                blankOdds * odds(m0, 0) * odds(t0, 0) * odds(m1, 1) * odds(m2, 2) * odds(b2, 2);
            if (p == 0) continue;
            auto cell = [&](int id, int reel) { return (blank >> reel & 1) ? kBlankCell : id; };
            const int total = kStandard.Evaluate({cell(m0, 0), cell(m1, 1), cell(m2, 2)}).units +
                              kStandard.Evaluate({cell(t0, 0), cell(m1, 1), cell(b2, 2)}).units;
            mean += p * total;
            square += p * total * total;
            if (total > largest) largest = total, largestOdds = 0;
            if (total == largest) largestOdds += p;
        }
    }
    // In total bets: the spin's win over the two lines at line bet 1.
    const double sigma = std::sqrt(square - mean * mean) / 2;
    auto near = [](double x, double expected) { return std::abs(x - expected) <= 1e-6 * expected; };
    EXPECT_PRED2(near, par.baseReturn, mean / 2);
    EXPECT_PRED2(near, par.winDeviation, sigma);
    EXPECT_PRED2(near, par.volatilityIndex, 1.645 * sigma);
    EXPECT_EQ(par.largestWin, largest);
    EXPECT_EQ(largest, 2 * 5000);
    EXPECT_PRED2(near, par.largestWinProbability, largestOdds);

    const std::vector<std::pair<long long, double>> bands = {
        {100, 1.645},   {100, 1.960},   {1000, 1.645},   {1000, 1.960},
        {10000, 1.645}, {10000, 1.960}, {100000, 1.645}, {100000, 1.960}};
    ASSERT_EQ(par.returnBands.size(), bands.size());
    for (size_t i = 0; i < bands.size(); ++i) {
        const auto [spins, z] = bands[i];
        SCOPED_TRACE(spins);
        const double half = z * sigma / std::sqrt(static_cast<double>(spins));
        EXPECT_EQ(par.returnBands[i].spins, spins);
        EXPECT_PRED2(near, par.returnBands[i].low, std::max(0.0, mean / 2 - half));
        EXPECT_PRED2(near, par.returnBands[i].high, mean / 2 + half);
    }
    EXPECT_DOUBLE_EQ(par.spinsPerBonus, 1 / par.bonusProbability);
}

}  // namespace
}  // namespace slots
