/*
 * Turns two sets of totals, one machine's and all machines' together, into the text rows of the
 * statistics screen. Lines appends the rows in display order and, for a figure shown in both
 * columns, runs one formatter over both totals so the columns agree in form. Coin amounts pass
 * through Short, which writes them out with Coins while they fit and abbreviates them beyond that.
 * No state is kept between calls.
 */
#include "statistics/statistics_figures.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/number_text.h"

namespace StatisticsFigures {
namespace {
std::string Percent(double share) {
    char text[32];
    constexpr double kPercent = 100;
    std::snprintf(text, sizeof text, "%.1f %%", share * kPercent);
    return text;
}

// Grouped up to `digits` digits, cut short past them.
std::string Short(double coins, std::size_t digits) {
    // With 9 digits, 999,999,999 is still written out and 1,000,000,000 goes to ShortNumberText;
    // the sign does not count.
    return std::fabs(coins) < std::pow(10.0, static_cast<double>(digits))
               ? Coins(coins)
               : ShortNumberText(coins, 0);
}

constexpr std::size_t kFigureDigits = 9;
// A bonus's line holds two numbers.
constexpr std::size_t kPlayedDigits = 3;
constexpr std::size_t kPaidDigits = 6;

std::string BonusText(const StatisticsTotals& totals, std::string_view kind) {
    const auto found = totals.bonuses.find(kind);
    // A kind with no entry and one whose entry has no plays read the same.
    if (found == totals.bonuses.end() || found->second.played == 0) return "not played yet";
    return Short(found->second.played, kPlayedDigits) + " for " +
           Short(found->second.paid, kPaidDigits);
}

}  // namespace

std::string Coins(double coins) {
    const long long whole = std::llround(coins);
    const std::string digits = std::to_string(std::llabs(whole));
    std::string text;
    if (whole < 0) text.push_back('-');
    for (size_t i = 0; i < digits.size(); ++i) {
        // Counts from the right: in "12345" three digits remain at i = 2, which gives "12,345".
        // The i > 0 test keeps "300" from starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) text.push_back(',');
        text.push_back(digits[i]);
    }
    return text;
}

std::vector<Line> Lines(const StatisticsTotals& machine, const StatisticsTotals& all,
                        double machineReturn) {
    std::vector<Line> lines;
    const auto both = [&](const char* label, auto value) {
        lines.push_back({label, value(machine), value(all)});
    };
    const auto coins = [&](const char* label, auto field) {
        both(label, [field](const StatisticsTotals& t) {
            return Short(static_cast<double>(t.*field), kFigureDigits);
        });
    };
    coins("Spins played", &StatisticsTotals::spins);
    coins("Total bet", &StatisticsTotals::totalBet);
    coins("Line wins", &StatisticsTotals::totalWon);
    both("Line return so far", [](const StatisticsTotals& t) {
        // Before the first bet there is nothing to divide by, so a dash stands in; 950 won on 1000
        // bet reads "95.0 %".
        return t.totalBet > 0 ? Percent(t.totalWon / t.totalBet) : std::string("-");
    });
    // The machine's own, at the lines and bet it is set to.
    lines.push_back({"Exact line return", Percent(machineReturn), ""});
    both("Hit rate", [](const StatisticsTotals& t) {
        return t.spins > 0 ? Percent(static_cast<double>(t.hits) / static_cast<double>(t.spins))
                           : std::string("-");
    });
    coins("Biggest win", &StatisticsTotals::biggestWin);
    for (const BonusName& bonus : kBonusNames) {
        both(bonus.name,
             [kind = bonus.kind](const StatisticsTotals& t) { return BonusText(t, kind); });
    }
    coins("Free bonuses", &StatisticsTotals::freeBonusCoins);
    coins("Offers", &StatisticsTotals::offerCoins);
    return lines;
}
}  // namespace StatisticsFigures
