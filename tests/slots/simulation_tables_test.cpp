#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "slots/machine_config.h"
#include "slots/pay_rules.h"
#include "slots/simulation_tables.h"
#include "slots/strip_rules.h"

namespace slots {
namespace {

// The pay table of a machine file that sets no pays.
const PayTable kStandard;

using F = Frequency;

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

// The blank stop counted step by step as the game compares Range(0f, 9.99f) with 5.
std::array<uint64_t, 2> CountedBlankSteps() {
    uint64_t blank = 0;
    for (uint32_t k = 0; k <= RandomGenerator::kUnitSteps; ++k) {
        const float draw =
            0.0f + (9.99f - 0.0f) *
                       (static_cast<float>(k) / static_cast<float>(RandomGenerator::kUnitSteps));
        blank += draw > 5.0f;
    }
    return {RandomGenerator::kUnitSteps + 1 - blank, blank};
}

TEST(SimulationTablesTest, BlankStopWeightsAreTheGamesSteps) {
    EXPECT_EQ(BlankStopWeights(), CountedBlankSteps());
}

// Stands in for the generator on a tie: its two numbers put `low` in the position's other bits.
struct TieNumbers {
    Uint128 low = 0;
    int calls = 0;
    uint64_t Next() {
        const Uint128 numbers = low << (128 - ReelStateTable::kLowBits);
        return static_cast<uint64_t>(calls++ == 0 ? numbers >> 64 : numbers);
    }
};

// What Draw gives each outcome it can return (the states, the redraw, then the columns' other
// indices, which must not come out), in units of 2^kUnitBits, read off Draw alone: every 21-bit
// draw is tried, and where it asks for more numbers the first low part that changes the outcome
// is found by bisection.
std::vector<Uint128> DrawnMasses(const ReelStateTable& table) {
    constexpr Uint128 kLowUnits = static_cast<Uint128>(1) << ReelStateTable::kLowBits;
    std::vector<Uint128> masses(ReelStateTable::kColumns, 0);
    int unexpectedCalls = 0;
    for (uint32_t bits = 0; bits < (1u << ReelStateTable::kDrawBits); ++bits) {
        auto draw = [&](Uint128 low, int* calls = nullptr) {
            TieNumbers numbers{low};
            const uint32_t state = table.Draw(bits, numbers);
            if (calls) *calls = numbers.calls;
            return state;
        };
        int calls = 0;
        const uint32_t below = draw(0, &calls);
        if (calls == 0) {
            masses[below] += kLowUnits;
            continue;
        }
        unexpectedCalls += calls != 2;
        const uint32_t above = draw(kLowUnits - 1);
        if (below == above) {
            masses[below] += kLowUnits;
            continue;
        }
        Uint128 low = 0;  // draw(low) is `below`, draw(high) is not
        Uint128 high = kLowUnits - 1;
        while (high - low > 1) {
            const Uint128 mid = low + (high - low) / 2;
            (draw(mid) == below ? low : high) = mid;
        }
        masses[below] += high;
        masses[above] += kLowUnits - high;
    }
    EXPECT_EQ(unexpectedCalls, 0) << "ties that took other than two numbers more";
    return masses;
}

// Each reel state comes out of Draw with lambda times its mass in the game's draw (the blank
// stop's steps and the three cells' rejection masses), the redraw outcome with the rest: given
// no redraw, a state comes out with the game's probability exactly.
TEST(SimulationTablesTest, ReelStateTablesHoldTheGamesDrawExactly) {
    const std::array<uint64_t, 2> blank = CountedBlankSteps();
    const Uint128 all = static_cast<Uint128>(1) << ReelStateTable::kUnitBits;
    for (const CellCase& c : CellCases()) {
        for (int reel = 0; reel < kNumReels; ++reel) {
            SCOPED_TRACE(c.name + ", reel " + std::to_string(reel));
            const std::vector<uint64_t> cells = RejectionClassMasses(c.table, reel, c.bonus);
            const std::array<uint64_t, kSimClasses> weights =
                CellClassWeights(c.table, reel, c.bonus);
            EXPECT_TRUE(std::equal(cells.begin(), cells.end(), weights.begin(), weights.end()));
            // The second reel's weights are the first's (both show 7 as 8), and so is its table.
            if (reel == 1) continue;
            const ReelStateTable table(weights, BlankStopWeights());
            const std::vector<Uint128> masses = DrawnMasses(table);
            const Uint128 cellTotal = std::accumulate(cells.begin(), cells.end(), Uint128{0});
            const Uint128 cube = cellTotal * cellTotal * cellTotal;
            const Uint128 lambda = table.Scale();
            EXPECT_TRUE(lambda == all / ((blank[0] + blank[1]) * cube));
            bool exact = true;
            for (int s = 0; s < kLineClassCombinations; ++s) {
                const Uint128 want =
                    lambda * blank[0] * cells[s / 100] * cells[s / 10 % 10] * cells[s % 10];
                exact = exact && masses[s] == want;
            }
            EXPECT_TRUE(exact);
            EXPECT_TRUE(masses[kBlankState] == lambda * blank[1] * cube);
            const Uint128 redraw = all - lambda * (blank[0] + blank[1]) * cube;
            EXPECT_TRUE(masses[ReelStateTable::kRedraw] == redraw);
            EXPECT_TRUE(std::all_of(masses.begin() + ReelStateTable::kRedraw + 1, masses.end(),
                                    [](Uint128 m) { return m == 0; }));
            // A redraw is rare: under one draw in 256 for these tables.
            EXPECT_TRUE(redraw < all / 256);
        }
    }
}

// Every line of three classes, laid on the middle line as the game would see it: the look-up
// pays what CalculatePayout pays and sees the bonus it sees.
TEST(SimulationTablesTest, LineLookUpAgreesWithCalculatePayout) {
    constexpr int kBonusID = 9;
    constexpr int kFillerID = 8;
    const LineClassPays pays = SimLinePays(kStandard);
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
                CalculatePayout(kStandard, {face, blankReel, middle, 1, false, kBonusID}, out);
            SCOPED_TRACE(::testing::PrintToString(classes) + (asBlank ? " blank" : ""));
            EXPECT_EQ(pays[i].units, out[0].winningValue);
            EXPECT_EQ(pays[i].bonus != 0, o.tempBonusState > 0);
        }
    }
}

}  // namespace
}  // namespace slots
