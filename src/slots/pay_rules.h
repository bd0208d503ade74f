#pragma once

#include <array>
#include <span>
#include <string_view>

// The pay rules of the three-reel machine. Wilds (6 triple, 7 fifty-times) count for every class;
// a blank-stopped reel matches nothing.
namespace slots {

// Face-cell index per reel (reel * 3 + row) of one payline.
using LineCells = std::array<int, 3>;
// Per reel the symbol ID a line crosses, or kBlankCell when that reel rests on a blank.
using CellValues = std::array<int, 3>;

inline constexpr int kBlankCell = -1;

// A spin's total win above this many line bets is a big win.
inline constexpr int kBigWinLineBets = 39;
constexpr bool IsBigWin(float totalWin, float lineBet) {
    return lineBet > 0 && totalWin / lineBet > static_cast<float>(kBigWinLineBets);
}
// winningIconIDs entry of a cell that does not animate.
inline constexpr int kNoAnimation = 4;

// The pay rules, in the order they are tried.
enum class PayRule {
    None,
    WildsWithFifty,   // three wilds, at least one fifty-times: 100
    TripleWilds,      // three triple wilds: 50
    ThreeBlueSevens,  // three ID 5: 30
    ThreeRedSevens,   // three ID 4: 25
    AnySevens,        // three seven-class cells: 20
    ThreeTripleBars,  // three ID 3: 20
    ThreeDoubleBars,  // three ID 2: 15
    ThreeSingleBars,  // three ID 1: 10
    AnyBars,          // three bar-class cells: 8
    ThreeCherries,    // three cherry-class cells: 8
    TwoCherries,      // exactly two cherry-class cells: 4
    OneCherry,        // exactly one cherry-class cell: 2
};

std::string_view PayRuleName(PayRule rule);
int PayRuleBase(PayRule rule);

struct LineEvaluation {
    PayRule rule = PayRule::None;
    int tripleWilds = 0;
    int fiftyWilds = 0;
    // Pay at line bet 1 without the double payout.
    int units = 0;
};

LineEvaluation EvaluateLine(const CellValues& cells);

// Pay classes of a cell: IDs 0 to 7 have pay roles of their own; every other ID, and every cell of
// a blank-stopped reel, matches nothing.
inline constexpr int kPayClasses = 9;
inline constexpr int kNoPayClass = kPayClasses - 1;
constexpr int PayClass(int id, bool blank) {
    return blank || id < 0 || id >= kNoPayClass ? kNoPayClass : id;
}
// The cells a line of three classes stands for, kBlankCell for the class that matches nothing.
constexpr CellValues ClassCells(int a, int b, int c) {
    auto cell = [](int k) { return k == kNoPayClass ? kBlankCell : k; };
    return {cell(a), cell(b), cell(c)};
}
// What a line of three classes pays at line bet 1 without the double payout, from the table the
// spin's evaluation reads.
int LineClassUnits(int a, int b, int c);

struct LineResult {
    float winningValue = 0;
    bool winner = false;
    std::array<int, 3> winningIconIDs = {kNoAnimation, kNoAnimation, kNoAnimation};
};

struct PayoutInput {
    std::span<const int> faceIcons;          // 9 symbol IDs, reel * 3 + row
    std::span<const float> blankReel;        // per reel 0, or 0.5 for a blank stop
    std::span<const LineCells> lineNumbers;  // the active lines, in play order
    float lineBet = 1;
    bool doublePayout = false;
    int bonusIconID = 0;
};

// Bonus trigger and anticipation: both come from the last active line alone.
struct PayoutOutcome {
    int tempBonusState = 0;
    bool longSpin = false;
};

// Fills lines[i] for every active line i (lines must hold at least that many entries).
PayoutOutcome CalculatePayout(const PayoutInput& input, std::span<LineResult> lines);

}  // namespace slots
