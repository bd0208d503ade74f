#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "slots/machine_config.h"
#include "slots/pay_rules.h"
#include "slots/simulation_tables.h"
#include "slots/strip_rules.h"

namespace slots {
namespace {

using F = Frequency;

// Both sides as a numerator over a denominator: equal as rationals, in integers.
void ExpectSameMasses(std::span<const uint64_t> got, uint64_t gotDenominator,
                      std::span<const uint64_t> want) {
    const uint64_t wantDenominator = std::accumulate(want.begin(), want.end(), uint64_t{0});
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE("outcome " + std::to_string(i));
        EXPECT_TRUE(static_cast<Uint128>(got[i]) * wantDenominator ==
                    static_cast<Uint128>(want[i]) * gotDenominator)
            << got[i] << " / " << gotDenominator << " vs " << want[i] << " / " << wantDenominator;
    }
}

TEST(AliasTableTest, MassesAreTheWeightsExactly) {
    const std::vector<std::vector<uint64_t>> cases = {
        {1},
        {0, 5},
        {3, 0, 0, 1},
        {1, 1, 1},
        {7, 1, 1, 1, 1, 1, 1, 1},                         // a power of two of outcomes
        {16777216, 8388608, 5592406, 4194304, 16777216},  // the strip draw's steps
        {uint64_t{1} << 40, 1, 3},
    };
    for (const std::vector<uint64_t>& weights : cases) {
        SCOPED_TRACE(::testing::PrintToString(weights));
        const AliasTable table(weights);
        ExpectSameMasses(table.Masses(), table.Denominator(), weights);
    }
}

// Three units per column, two columns: the top bit picks the column and the other 63 bits q give
// the units floor(3q / 2^63). As 2^63 = 3 * 3074457345618258602 + 2, two values of q would make
// one units value likelier; those are refused, so each value keeps exactly that many q.
TEST(AliasTableTest, PicksEachUnitsValueFromEquallyManyNumbers) {
    const std::vector<uint64_t> weights = {1, 2};
    const AliasTable table(weights);
    ASSERT_EQ(table.Columns().size(), 2u);
    const uint64_t third = ((uint64_t{1} << 63) + 1) / 3;  // 3 * third = 2^63 + 1
    const uint64_t twoThirds = third * 2;                  // 3 * twoThirds = 2^64 + 2
    struct Case {
        uint64_t q;
        int units;  // -1: refused
    };
    const std::vector<Case> cases = {
        {0, -1},        {1, 0},
        {third - 1, 0}, {third, -1},
        {third + 1, 1}, {twoThirds - 1, 1},
        {twoThirds, 2}, {(uint64_t{1} << 63) - 1, 2},
    };
    for (uint64_t column : {uint64_t{0}, uint64_t{1}}) {
        const AliasTable::Column& c = table.Columns()[column];
        for (const Case& k : cases) {
            SCOPED_TRACE("column " + std::to_string(column) + ", q " + std::to_string(k.q));
            uint32_t outcome;
            const bool kept = table.Pick(column << 63 | k.q, outcome);
            EXPECT_EQ(kept, k.units >= 0);
            if (kept) {
                EXPECT_EQ(outcome,
                          static_cast<uint64_t>(k.units) < c.threshold ? c.outcome : c.alias);
            }
        }
    }
    // Four units per column divide 2^63 evenly: nothing is refused.
    const std::vector<uint64_t> even = {1, 3};
    const AliasTable exact(even);
    uint32_t outcome;
    EXPECT_TRUE(exact.Pick(0, outcome));
    EXPECT_TRUE(exact.Pick(uint64_t{1} << 63, outcome));
}

TEST(AliasTableTest, DrawsFollowTheMasses) {
    const std::vector<uint64_t> weights = {50, 0, 30, 15, 5};
    const AliasTable table(weights);
    RandomGenerator rng(8);
    constexpr int kDraws = 400'000;
    std::vector<int> counts(weights.size());
    for (int i = 0; i < kDraws; ++i) {
        uint32_t outcome;
        while (!table.Pick(rng.Next(), outcome)) {
        }
        ++counts[outcome];
    }
    for (size_t i = 0; i < weights.size(); ++i) {
        const double p = static_cast<double>(weights[i]) / 100;
        const double sd = std::sqrt(kDraws * p * (1 - p));
        EXPECT_NEAR(counts[i], kDraws * p, 5 * sd + 1) << "outcome " << i;
    }
}

// How many of the 2^24 + 1 steps k of Range(0f, 1f) = k / 2^24 pass the strip draw's test
// u < 1 / (frequency + 1), counted one by one as the game compares them.
uint64_t AcceptedSteps(F frequency) {
    const float threshold = 1.0f / static_cast<float>(static_cast<int>(frequency) + 1);
    uint64_t accepted = 0;
    for (uint32_t k = 0; k <= RandomGenerator::kUnitSteps; ++k) {
        const float u =
            0.0f + 1.0f * (static_cast<float>(k) / static_cast<float>(RandomGenerator::kUnitSteps));
        accepted += u < threshold;
    }
    return accepted;
}

// One try draws entry g (of count - 1, or the one entry of a table of one) and a step; the cell
// shows the entry of the first accepted try, with 7 shown as 8 on the first two reels.
std::vector<uint64_t> RejectionClassMasses(const std::vector<F>& table, int reel, int bonus) {
    static const std::array<uint64_t, 4> steps = {
        AcceptedSteps(F::MostCommon), AcceptedSteps(F::Common), AcceptedSteps(F::LessCommon),
        AcceptedSteps(F::Rare)};
    std::vector<uint64_t> masses(kSimClasses, 0);
    if (table.empty()) {
        masses[0] = 1;
        return masses;
    }
    const size_t drawable = table.size() == 1 ? 1 : table.size() - 1;
    for (size_t g = 0; g < drawable; ++g) {
        const int shown = (g == 7 && reel < 2) ? 8 : static_cast<int>(g);
        const int cls = shown == bonus ? kBonusClass : shown <= 7 ? shown : kNoClass;
        masses[cls] += steps[static_cast<int>(table[g])];
    }
    return masses;
}

struct CellCase {
    std::string name;
    std::vector<F> table;
    int bonus;
};

std::vector<CellCase> CellCases() {
    std::vector<CellCase> cases;
    for (const char* file : {"shipped", "crossed_lines"}) {
        const std::string path = std::string(file) == "shipped" ? DefaultMachinePath()
                                                                : CORVANTIS_TEST_DATA
                                     "/machines/crossed_lines.json";
        const MachineConfig m = *LoadMachineConfig(path).config;
        cases.push_back({file, m.Frequencies(), m.BonusIconID()});
    }
    cases.push_back({"nine alike", std::vector<F>(9, F::MostCommon), -1});
    cases.push_back({"all rare with a bonus", std::vector<F>(12, F::Rare), 10});
    cases.push_back({"mixed",
                     {F::Rare, F::Common, F::LessCommon, F::MostCommon, F::Rare, F::LessCommon,
                      F::Common, F::Rare, F::MostCommon, F::Common, F::Rare},
                     9});
    cases.push_back({"one entry", {F::LessCommon}, -1});
    cases.push_back({"empty", {}, -1});
    return cases;
}

TEST(SimulationTablesTest, CellTablesHoldTheRejectionDrawsMassesExactly) {
    for (const CellCase& c : CellCases()) {
        for (int reel = 0; reel < kNumReels; ++reel) {
            SCOPED_TRACE(c.name + ", reel " + std::to_string(reel));
            const auto weights = CellClassWeights(c.table, reel, c.bonus);
            const AliasTable table(weights);
            ExpectSameMasses(table.Masses(), table.Denominator(),
                             RejectionClassMasses(c.table, reel, c.bonus));
        }
    }
}

TEST(SimulationTablesTest, BlankStopTablesHoldTheGamesOddsExactly) {
    uint64_t blank = 0;
    for (uint32_t k = 0; k <= RandomGenerator::kUnitSteps; ++k) {
        const float draw =
            0.0f + (9.99f - 0.0f) *
                       (static_cast<float>(k) / static_cast<float>(RandomGenerator::kUnitSteps));
        blank += draw > 5.0f;
    }
    const uint64_t symbols = RandomGenerator::kUnitSteps + 1 - blank;
    const AliasTable one(BlankStopWeights());
    ExpectSameMasses(one.Masses(), one.Denominator(), std::vector<uint64_t>{symbols, blank});
    // Bit r of the pair's outcome is reel r's blank stop.
    const AliasTable pair(BlankStopPairWeights());
    ExpectSameMasses(
        pair.Masses(), pair.Denominator(),
        std::vector<uint64_t>{symbols * symbols, blank * symbols, symbols * blank, blank * blank});
}

// Every line of three classes, laid on the middle line as the game would see it: the look-up
// pays what CalculatePayout pays and sees the bonus it sees.
TEST(SimulationTablesTest, LineLookUpAgreesWithCalculatePayout) {
    constexpr int kBonusID = 9;
    constexpr int kFillerID = 8;
    const LineClassPays& pays = SimLinePays();
    const std::vector<LineCells> middle = {{1, 4, 7}};
    for (int i = 0; i < kLineClassCombinations; ++i) {
        const std::array<int, 3> classes = {i / (kSimClasses * kSimClasses),
                                            i / kSimClasses % kSimClasses, i % kSimClasses};
        // "Nothing" as the stand-in symbol, and as a blank-stopped reel over a bonus symbol.
        for (bool asBlank : {false, true}) {
            std::array<int, kFaceCells> face{};
            std::array<float, kNumReels> blankReel{};
            for (int j = 0; j < 3; ++j) {
                const int c = classes[j];
                face[j * 3 + 1] = c == kBonusClass ? kBonusID
                                  : c == kNoClass  ? (asBlank ? kBonusID : kFillerID)
                                                   : c;
                blankReel[j] = c == kNoClass && asBlank ? 0.5f : 0.0f;
            }
            std::array<LineResult, 1> out;
            const PayoutOutcome o =
                CalculatePayout({face, blankReel, middle, 1, false, kBonusID}, out);
            SCOPED_TRACE(::testing::PrintToString(classes) + (asBlank ? " blank" : ""));
            EXPECT_EQ(pays[i].units, out[0].winningValue);
            EXPECT_EQ(pays[i].bonus != 0, o.tempBonusState > 0);
        }
    }
}

}  // namespace
}  // namespace slots
