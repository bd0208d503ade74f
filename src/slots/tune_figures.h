#pragma once

#include <array>
#include <span>
#include <vector>

#include "slots/pay_rules.h"
#include "slots/slot_enums.h"

// The four figures a designer tunes a machine to, exact and fast enough to try thousands of
// symbol tables a second: the return and the spin's deviation from pair moments of the lines, the
// hit rate from the classes that decide whether a line pays at all, reel by reel.
namespace slots {

struct TuneFigures {
    double returnRate = 0;        // expected line pays / total bet
    double hitFrequency = 0;      // some active line pays
    double bonusProbability = 0;  // three bonus symbols on the deciding line
    double winDeviation = 0;      // of one spin's win, in total bets
    double volatilityIndex = 0;
};

TuneFigures ComputeTuneFigures(const PayTable& table, std::span<const Frequency> frequencies,
                               std::span<const LineCells> lineNumbers, int bonusIconID);

// Whether a line pays depends only on these classes of its cells: cherry-class (a cherry or a
// wild), bar, seven, nothing.
inline constexpr int kHitClasses = 4;
int HitClass(int payClass);
bool HitClassesPay(int a, int b, int c);

}  // namespace slots
