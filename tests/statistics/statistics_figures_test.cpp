#include "statistics/statistics_figures.h"

#include <gtest/gtest.h>

namespace {
using StatisticsFigures::Line;

std::string ValueOf(const std::vector<Line>& lines, const std::string& label) {
    for (const Line& line : lines)
        if (line.label == label) return line.value;
    ADD_FAILURE() << "no line " << label;
    return {};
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

TEST(StatisticsFiguresTest, ThePlayersReturnStandsBesideTheMachinesAndBonusesByKind) {
    StatisticsTotals totals;
    totals.spins = 8;
    totals.totalBet = 40;
    totals.totalWon = 37;
    totals.hits = 3;
    totals.biggestWin = 20;
    totals.bonuses["memory"] = {2, 8500};
    totals.freeBonusCoins = 1500;
    const auto lines = StatisticsFigures::Lines(totals, 0.9491);
    EXPECT_EQ(ValueOf(lines, "Line return so far"), "92.5 %  (machine 94.9 %)");
    EXPECT_EQ(ValueOf(lines, "Hit rate"), "37.5 %");
    EXPECT_EQ(ValueOf(lines, "Memory match"), "2 played, 8,500 paid");
    EXPECT_EQ(ValueOf(lines, "Pick bonus"), "not played yet");
    EXPECT_EQ(ValueOf(lines, "Free bonuses"), "1,500");
    EXPECT_EQ(lines.size(), 13u);
}

TEST(StatisticsFiguresTest, BeforeTheFirstSpinNoShareIsMadeUp) {
    const auto lines = StatisticsFigures::Lines({}, 0.949);
    EXPECT_EQ(ValueOf(lines, "Line return so far"), "-  (machine 94.9 %)");
    EXPECT_EQ(ValueOf(lines, "Hit rate"), "-");
}
}  // namespace
