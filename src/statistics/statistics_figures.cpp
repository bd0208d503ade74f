/*
 * Turns the stored totals into pairs of label and value text. Lines puts the general figures
 * first, then one row for each entry of kBonusNames, then the coins given away. It works from its
 * arguments alone, and a ratio with nothing to divide by shows as a dash.
 */
#include "statistics/statistics_figures.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace StatisticsFigures {
namespace {
// Takes a fraction, not a percentage: 0.125 gives "12.5 %".
std::string Percent(double share) {
    char text[32];
    constexpr double kPercent = 100;
    std::snprintf(text, sizeof text, "%.1f %%", share * kPercent);
    return text;
}

// With 200 bet, 190 won and a machine return of 0.949 this reads "95.0 %  (machine 94.9 %)".
std::string ReturnText(const StatisticsTotals& totals, double machineReturn) {
    std::string text = totals.totalBet > 0 ? Percent(totals.totalWon / totals.totalBet) : "-";
    text += "  (machine ";
    text += Percent(machineReturn);
    text += ')';
    return text;
}
}  // namespace

std::string Coins(double coins) {
    // The sign is taken after rounding, so -0.4 shows as "0" and not "-0".
    const long long whole = std::llround(coins);
    const std::string digits = std::to_string(std::llabs(whole));
    std::string text;
    if (whole < 0) text.push_back('-');
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes where the digits left are a multiple of three: in "12345" that is i = 2,
        // giving "12,345". The test on i keeps "300" from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) text.push_back(',');
        text.push_back(digits[i]);
    }
    return text;
}

std::vector<Line> Lines(const StatisticsTotals& totals, double machineReturn) {
    const bool played = totals.spins > 0;
    std::vector<Line> lines = {
        {"Spins played", Coins(static_cast<double>(totals.spins))},
        {"Total bet", Coins(totals.totalBet)},
        {"Line wins", Coins(totals.totalWon)},
        {"Line return so far", ReturnText(totals, machineReturn)},
        {"Hit rate",
         played ? Percent(static_cast<double>(totals.hits) / static_cast<double>(totals.spins))
                : "-"},
        {"Biggest win", Coins(totals.biggestWin)},
    };
    for (const BonusName& bonus : kBonusNames) {
        const auto found = totals.bonuses.find(bonus.kind);
        if (found == totals.bonuses.end() || found->second.played == 0) {
            lines.push_back({bonus.name, "not played yet"});
            continue;
        }
        lines.push_back({bonus.name, std::to_string(found->second.played) + " played, " +
                                         Coins(found->second.paid) + " paid"});
    }
    lines.push_back({"Free bonuses", Coins(totals.freeBonusCoins)});
    lines.push_back({"Offers", Coins(totals.offerCoins)});
    return lines;
}
}  // namespace StatisticsFigures
