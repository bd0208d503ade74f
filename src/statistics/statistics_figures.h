#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "statistics/statistics_store.h"

// What the statistics screen says, as text: pure, so the screen only places it.
namespace StatisticsFigures {
// A figure of the machine the screen is opened on beside the same over all machines (empty
// where a figure is the machine's alone).
struct Line {
    std::string label;
    std::string machine;
    std::string total;
    bool operator==(const Line&) const = default;
};

// The bonus kinds in the order the screen lists them, with their names.
struct BonusName {
    std::string_view kind;
    const char* name;
};
inline constexpr BonusName kBonusNames[] = {{BonusKinds::kPick, "Pick bonus"},
                                            {BonusKinds::kWheel, "Fortune wheel"},
                                            {BonusKinds::kMemory, "Memory match"},
                                            {BonusKinds::kDice, "Dice"},
                                            {BonusKinds::kRace, "Horse race"}};

// The figures, one line each; machineReturn is the machine's exact line return at the current
// lines and bet (0.949 for 94.9 %). Each value fits a column of the screen: coins past nine
// digits are cut short ("12.3B").
std::vector<Line> Lines(const StatisticsTotals& machine, const StatisticsTotals& all,
                        double machineReturn);

// Whole coins with thousands grouped: "12,345", "-300".
std::string Coins(double coins);
}  // namespace StatisticsFigures
