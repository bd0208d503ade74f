#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "slots/pay_rules.h"

// Rules of the pick bonus, the boosts and the pay-table screen, apart from the component.
namespace slots {

// Shuffles in place so that every value leaves its place (one single cycle): for k from the
// last index down to 1, swap k with a j drawn from [0, k).
void RandomArrangement(std::span<float> values);

// Minutes and seconds of a countdown, "{0:00}:{1:00}": each part truncated toward zero, at
// least two digits.
std::string TimerText(float timer);

// Prize per pay-table row at line bet 1, top row first.
inline constexpr std::array<int, 11> kPaytableWins = {1000, 800, 80, 60, 40, 30, 20, 10, 5, 2, 10};
// A row's value at the line bet; exactly 3000 reads 5000.
float PaytableValue(int win, float lineBet);

// The pay-table screen's line pays, highest first: for each pay of the rules a face the machine
// can land (the fifty-times wild on the last reel only; kBlankCell where any non-paying cell
// does), and the row's caption where the pictures alone do not say it.
struct LinePayRow {
    std::string_view caption;
    CellValues cells;
};
inline constexpr std::array<LinePayRow, 12> kLinePayRows = {{
    {"", {6, 6, 7}},
    {"", {6, 6, 6}},
    {"", {5, 5, 5}},
    {"", {4, 4, 4}},
    {"ANY 7", {4, 5, 4}},
    {"", {3, 3, 3}},
    {"", {2, 2, 2}},
    {"", {1, 1, 1}},
    {"ANY BAR", {1, 2, 3}},
    {"", {0, 0, 0}},
    {"TWO CHERRIES", {0, 0, kBlankCell}},
    {"ONE CHERRY", {0, kBlankCell, kBlankCell}},
}};

// What each wild does, with a line that shows it.
struct WildNote {
    int wild;
    std::string_view rule;
    std::string_view example;
    CellValues cells;
};
inline constexpr std::array<WildNote, 2> kWildNotes = {{
    {6, "WILD ×3 stands for any symbol, triples the win", "7 7 ×3", {5, 5, 6}},
    {7, "WILD ×50 lands on reel 3, ×50 the win", "7 7 ×50", {5, 5, 7}},
}};

// What a line of these cells pays on the machine at the line bet, without the double payout.
float LinePay(const PayTable& pays, const CellValues& cells, float lineBet);

}  // namespace slots
