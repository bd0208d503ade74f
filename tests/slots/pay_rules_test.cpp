#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "slots/pay_rules.h"
#include "slots/payline_rules.h"

namespace slots {
namespace {

// The pay table of a machine file that sets no pays.
const PayTable kStandard;

constexpr int B = kBlankCell;
constexpr int kBonusID = 9;

// One line across the middle row; a reel given as B rests on a blank.
struct LineCase {
    CellValues cells;
    float pays;
    std::array<int, 3> animated;  // winningIconIDs
};

LineResult PayMiddleLine(const CellValues& cells, float lineBet = 1, bool doublePayout = false) {
    std::array<int, 9> face{};
    face.fill(10);
    std::array<float, 3> blank{};
    for (int r = 0; r < 3; ++r) {
        if (cells[r] == B) {
            blank[r] = 0.5f;
        } else {
            face[r * 3 + 1] = cells[r];
        }
    }
    const std::vector<LineCells> lines = {LineNumbers(slot::Middle, slot::Middle, slot::Middle)};
    std::array<LineResult, 1> out;
    CalculatePayout(kStandard, {face, blank, lines, lineBet, doublePayout, kBonusID}, out);
    return out[0];
}

// A machine's own pays, with the wilds' factors applied to them as to the standard ones.
TEST(PayRulesTest, AMachinesOwnPaysTakeTheWildsFactors) {
    RulePays pays = kStandardPays;
    pays[static_cast<size_t>(PayRule::OneCherry)] = 1;
    pays[static_cast<size_t>(PayRule::ThreeCherries)] = 5;
    pays[static_cast<size_t>(PayRule::TripleWilds)] = 20;
    const PayTable table(pays);
    const struct {
        CellValues cells;
        int units;
    } cases[] = {
        {{0, 0, 0}, 5},  {{0, B, B}, 1},  {{B, B, 7}, 50},  // a lone x50 is one cherry, x50
        {{6, 0, 0}, 15}, {{6, 6, 6}, 20}, {{5, 5, 5}, 30},  // a rule left out pays the standard
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.cells));
        EXPECT_EQ(table.Evaluate(c.cells).units, c.units);
        EXPECT_EQ(table.Units(c.cells[0] == B ? kNoPayClass : c.cells[0],
                              c.cells[1] == B ? kNoPayClass : c.cells[1],
                              c.cells[2] == B ? kNoPayClass : c.cells[2]),
                  c.units);
    }
}

TEST(PayRulesTest, EachRuleAtLineBetOne) {
    const std::vector<LineCase> cases = {
        {{5, 5, 5}, 30, {1, 1, 1}},   {{6, 5, 5}, 90, {1, 1, 1}},   {{6, 6, 5}, 270, {1, 1, 1}},
        {{5, 5, 7}, 1500, {1, 1, 1}}, {{6, 5, 7}, 4500, {1, 1, 1}}, {{6, 6, 7}, 5000, {1, 1, 1}},
        {{6, 6, 6}, 50, {1, 1, 1}},   {{4, 4, 4}, 25, {1, 1, 1}},   {{4, 6, 4}, 75, {1, 1, 1}},
        {{4, 5, 4}, 20, {1, 1, 1}},   {{3, 3, 3}, 20, {1, 1, 1}},   {{2, 2, 2}, 15, {1, 1, 1}},
        {{1, 1, 1}, 10, {1, 1, 1}},   {{1, 1, 6}, 30, {1, 1, 1}},   {{1, 2, 3}, 8, {1, 1, 1}},
        {{0, 0, 0}, 8, {1, 1, 1}},    {{0, 6, 0}, 24, {1, 1, 1}},   {{0, 0, 3}, 4, {1, 1, 4}},
        {{0, 6, 3}, 12, {1, 1, 4}},   {{3, 0, 8}, 2, {4, 1, 4}},    {{8, 8, 7}, 100, {4, 4, 1}},
        {{0, 8, 7}, 200, {1, 4, 1}},  {{0, B, B}, 2, {1, 4, 4}},    {{B, 6, B}, 6, {4, 1, 4}},
        {{4, 4, 5}, 20, {1, 1, 1}},   {{1, 4, 6}, 6, {4, 4, 1}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cells[0] << ", " << c.cells[1] << ", " << c.cells[2]);
        const LineResult r = PayMiddleLine(c.cells);
        EXPECT_TRUE(r.winner);
        EXPECT_EQ(r.winningValue, c.pays);
        EXPECT_EQ(r.winningIconIDs, c.animated);
    }
}

TEST(PayRulesTest, LinesThatDoNotPay) {
    const std::vector<CellValues> cases = {
        {2, 2, B},
        {B, B, B},
        {5, 5, 8},
        {8, 8, 8},
        {1, 2, 4},
        {kBonusID, kBonusID, kBonusID},
        // A blank-stopped reel never counts, not even as a cherry or a wild.
        {B, 5, 5},
    };
    for (const CellValues& c : cases) {
        SCOPED_TRACE(testing::Message() << c[0] << ", " << c[1] << ", " << c[2]);
        const LineResult r = PayMiddleLine(c);
        EXPECT_FALSE(r.winner);
        EXPECT_EQ(r.winningValue, 0);
    }
}

TEST(PayRulesTest, LineBetAndDoublePayoutMultiply) {
    EXPECT_EQ(PayMiddleLine({5, 5, 5}, 3, true).winningValue, 180);
    EXPECT_EQ(PayMiddleLine({5, 5, 5}, 2, false).winningValue, 60);
    EXPECT_EQ(PayMiddleLine({0, B, B}, 3, true).winningValue, 12);
}

// The exact figures treat every symbol without a pay role like a blank-stopped cell.
TEST(PayRulesTest, SymbolsWithoutAPayRoleMatchNothing) {
    for (int a = -1; a < 8; ++a) {
        for (int b = -1; b < 8; ++b) {
            for (int c = -1; c < 8; ++c) {
                const int units = kStandard.Evaluate({a, b, c}).units;
                EXPECT_EQ(kStandard.Evaluate({a < 0 ? 8 : a, b < 0 ? 12 : b, c < 0 ? 9 : c}).units,
                          units);
            }
        }
    }
}

// CalculatePayout reads a table built from EvaluateLine; on every line it must give what the
// rule function and the marking rule give, blank stops and the bonus included.
TEST(PayRulesTest, EvaluationTableAgreesWithTheRulesOnEveryLine) {
    const std::vector<LineCells> lines = {LineNumbers(slot::Top, slot::Middle, slot::Bottom)};
    const std::array<int, 3> rows = {0, 1, 2};
    for (int code = 0; code < 11 * 11 * 11 * 8 * 2; ++code) {
        const std::array<int, 3> ids = {code % 11, code / 11 % 11, code / 121 % 11};
        const int blanks = code / 1331 % 8;
        const bool doublePayout = code / (1331 * 8) != 0;
        std::array<int, 9> face;
        face.fill(10);
        std::array<float, 3> blank{};
        CellValues cells;
        for (int j = 0; j < 3; ++j) {
            face[j * 3 + rows[j]] = ids[j];
            blank[j] = (blanks >> j) & 1 ? 0.5f : 0.0f;
            cells[j] = blank[j] != 0 ? kBlankCell : ids[j];
        }
        std::array<LineResult, 1> out;
        const PayoutOutcome outcome =
            CalculatePayout(kStandard, {face, blank, lines, 3, doublePayout, kBonusID}, out);

        const LineEvaluation e = kStandard.Evaluate(cells);
        const bool cherryWin = e.rule == PayRule::TwoCherries || e.rule == PayRule::OneCherry;
        std::array<int, 3> animated = {kNoAnimation, kNoAnimation, kNoAnimation};
        int bonus = 0;
        for (int j = 0; j < 3; ++j) {
            const bool wildOrCherry = cells[j] == 0 || cells[j] == 6 || cells[j] == 7;
            if (e.units > 0 && blank[j] == 0 && (!cherryWin || wildOrCherry)) animated[j] = rows[j];
            bonus += cells[j] == kBonusID ? 1 : 0;
        }
        SCOPED_TRACE(testing::Message() << ids[0] << ", " << ids[1] << ", " << ids[2] << " blanks "
                                        << blanks << (doublePayout ? " doubled" : ""));
        ASSERT_EQ(out[0].winner, e.units > 0);
        ASSERT_EQ(out[0].winningValue, static_cast<float>(e.units * 3 * (doublePayout ? 2 : 1)));
        ASSERT_EQ(out[0].winningIconIDs, animated);
        ASSERT_EQ(outcome.tempBonusState, bonus == 3 ? 3 : 0);
        ASSERT_EQ(outcome.longSpin, cells[0] == kBonusID && cells[1] == kBonusID);
    }
}

class BonusLinesTest : public testing::Test {
  protected:
    // Top, middle and bottom lines; the bonus symbol fills the row asked for.
    PayoutOutcome Evaluate(int bonusRow, int activeLines, std::array<float, 3> blank = {}) {
        std::array<int, 9> face;
        face.fill(10);
        for (int r = 0; r < 3; ++r) face[r * 3 + bonusRow] = kBonusID;
        const std::vector<LineCells> all = {LineNumbers(slot::Top, slot::Top, slot::Top),
                                            LineNumbers(slot::Middle, slot::Middle, slot::Middle),
                                            LineNumbers(slot::Bottom, slot::Bottom, slot::Bottom)};
        const std::span<const LineCells> active(all.data(), activeLines);
        std::array<LineResult, 3> out;
        return CalculatePayout(kStandard, {face, blank, active, 1, false, kBonusID}, out);
    }
};

TEST_F(BonusLinesTest, OnlyTheLastActiveLineStartsTheBonus) {
    EXPECT_EQ(Evaluate(0, 3).tempBonusState, 0);
    EXPECT_FALSE(Evaluate(0, 3).longSpin);
    EXPECT_EQ(Evaluate(2, 3).tempBonusState, 3);
    EXPECT_TRUE(Evaluate(2, 3).longSpin);
    EXPECT_EQ(Evaluate(1, 2).tempBonusState, 3);
    EXPECT_EQ(Evaluate(0, 1).tempBonusState, 3);
}

TEST_F(BonusLinesTest, BlankStopsBreakTheBonus) {
    const PayoutOutcome thirdBlank = Evaluate(2, 3, {0, 0, 0.5f});
    EXPECT_EQ(thirdBlank.tempBonusState, 0);
    EXPECT_TRUE(thirdBlank.longSpin);
    EXPECT_FALSE(Evaluate(2, 3, {0, 0.5f, 0}).longSpin);
}

TEST(PayRulesTest, EveryActiveLineIsEvaluatedOnItsOwnRow) {
    // Cherry on reel 0 top, three blue sevens on the bottom row.
    std::array<int, 9> face = {0, 10, 5, 10, 10, 5, 10, 10, 5};
    const std::array<float, 3> blank{};
    const std::vector<LineCells> lines = {LineNumbers(slot::Top, slot::Top, slot::Top),
                                          LineNumbers(slot::Middle, slot::Middle, slot::Middle),
                                          LineNumbers(slot::Bottom, slot::Bottom, slot::Bottom),
                                          LineNumbers(slot::Top, slot::Bottom, slot::Top)};
    std::array<LineResult, 4> out;
    CalculatePayout(kStandard, {face, blank, lines, 2, false, kBonusID}, out);
    EXPECT_EQ(out[0].winningValue, 4);
    EXPECT_EQ(out[0].winningIconIDs, (std::array<int, 3>{0, 4, 4}));
    EXPECT_FALSE(out[1].winner);
    EXPECT_EQ(out[2].winningValue, 60);
    EXPECT_EQ(out[2].winningIconIDs, (std::array<int, 3>{2, 2, 2}));
    EXPECT_EQ(out[3].winningValue, 4);
}

}  // namespace
}  // namespace slots
