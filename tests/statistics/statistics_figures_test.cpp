#include "statistics/statistics_figures.h"

#include <gtest/gtest.h>

namespace {
using StatisticsFigures::Line;

const Line& LineOf(const std::vector<Line>& lines, const std::string& label) {
    for (const Line& line : lines)
        if (line.label == label) return line;
    ADD_FAILURE() << "no line " << label;
    static const Line none;
    return none;
}

TEST(StatisticsFiguresTest, CoinsAreWholeWithThousandsGrouped) {
    struct Case {
        double coins;
        const char* text;
    };
    for (const Case c :
         {Case{0, "0"}, Case{999, "999"}, Case{1000, "1,000"}, Case{1234567.4, "1,234,567"},
          Case{-300, "-300"}, Case{-12500, "-12,500"}, Case{2.5, "3"}}) {
        EXPECT_EQ(StatisticsFigures::Coins(c.coins), c.text) << c.coins;
    }
}

TEST(StatisticsFiguresTest, TheMachinesFiguresStandBesideAllMachinesAndBonusesByKind) {
    StatisticsTotals machine;
    machine.spins = 8;
    machine.totalBet = 40;
    machine.totalWon = 37;
    machine.hits = 3;
    machine.biggestWin = 20;
    machine.bonuses["memory"] = {2, 8500};
    machine.freeBonusCoins = 1500;
    StatisticsTotals all = machine;
    all.spins = 10;
    all.totalBet = 50;
    all.totalWon = 20;
    all.bonuses["pick"] = {1, 300};
    const auto lines = StatisticsFigures::Lines(machine, all, 0.9491);
    struct Case {
        const char* label;
        Line line;
    };
    for (const Case& c : {
             Case{"Spins played", {"", "8", "10"}},
             Case{"Line return so far", {"", "92.5 %", "40.0 %"}},
             Case{"Exact line return", {"", "94.9 %", ""}},
             Case{"Hit rate", {"", "37.5 %", "30.0 %"}},
             Case{"Memory match", {"", "2 for 8,500", "2 for 8,500"}},
             Case{"Pick bonus", {"", "not played yet", "1 for 300"}},
             Case{"Free bonuses", {"", "1,500", "1,500"}},
         }) {
        SCOPED_TRACE(c.label);
        const Line& line = LineOf(lines, c.label);
        EXPECT_EQ(line.machine, c.line.machine);
        EXPECT_EQ(line.total, c.line.total);
    }
}

TEST(StatisticsFiguresTest, BeforeTheFirstSpinNoShareIsMadeUp) {
    const auto lines = StatisticsFigures::Lines({}, {}, 0.949);
    EXPECT_EQ(LineOf(lines, "Line return so far"), (Line{"Line return so far", "-", "-"}));
    EXPECT_EQ(LineOf(lines, "Hit rate"), (Line{"Hit rate", "-", "-"}));
}

// The columns hold about twelve digits: past nine, coins are cut short.
TEST(StatisticsFiguresTest, TheLargestFiguresAreCutShortToFitTheirColumn) {
    StatisticsTotals huge;
    huge.spins = 1'234'567'890;
    huge.totalBet = 9e15;
    huge.totalWon = 999'999'999;
    huge.biggestWin = -1'500'000'000;
    huge.bonuses["wheel"] = {123'456, -2'500'000};
    huge.bonuses["dice"] = {999, 999'999};
    const auto lines = StatisticsFigures::Lines(huge, huge, 1);
    struct Case {
        const char* label;
        const char* text;
    };
    for (const Case c :
         {Case{"Spins played", "1.2B"}, Case{"Total bet", "9.0Q"}, Case{"Line wins", "999,999,999"},
          Case{"Biggest win", "-1.5B"}, Case{"Fortune wheel", "123K for -2.5M"},
          Case{"Dice", "999 for 999,999"}}) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(LineOf(lines, c.label).machine, c.text);
        EXPECT_EQ(LineOf(lines, c.label).total, c.text);
    }
}
}  // namespace
