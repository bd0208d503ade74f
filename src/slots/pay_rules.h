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

inline constexpr size_t kPayRules = static_cast<size_t>(PayRule::OneCherry) + 1;

std::string_view PayRuleName(PayRule rule);
// The rule's name in a machine file's `pays` ("threeCherries").
std::string_view PayRuleKey(PayRule rule);

// Line bets each rule pays before the wilds' factors, in PayRule order (None pays 0).
using RulePays = std::array<int, kPayRules>;
inline constexpr RulePays kStandardPays = {0, 100, 50, 30, 25, 20, 20, 15, 10, 8, 8, 4, 2};
// A rule pays at most this many line bets; with the wilds' factors a line's pay stays in 16 bits.
inline constexpr int kMaxRulePay = 400;

struct LineEvaluation {
    PayRule rule = PayRule::None;
    int tripleWilds = 0;
    int fiftyWilds = 0;
    // Pay at line bet 1 without the double payout.
    int units = 0;
};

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

// A machine's pays: what every line of three classes pays, worked out once from the rules' pays,
// so a spin costs one look-up per line.
class PayTable {
  public:
    // A line's pay at line bet 1 without the double payout, and which of its cells animate (bit j
    // for reel j): all of them, except in a cherry win, where only the cherries and wilds do.
    struct LinePay {
        int units = 0;
        unsigned animated = 0;
    };

    PayTable() : PayTable(kStandardPays) {}
    explicit PayTable(const RulePays& pays);

    const RulePays& pays() const { return pays_; }
    int Base(PayRule rule) const { return pays_[static_cast<size_t>(rule)]; }
    LineEvaluation Evaluate(const CellValues& cells) const;
    const LinePay& Line(int a, int b, int c) const { return lines_[Index(a, b, c)]; }
    int Units(int a, int b, int c) const { return Line(a, b, c).units; }

  private:
    static size_t Index(int a, int b, int c) {
        const int index = (a * kPayClasses + b) * kPayClasses + c;
        return static_cast<size_t>(index);
    }

    RulePays pays_;
    std::array<LinePay, static_cast<size_t>(kPayClasses* kPayClasses* kPayClasses)> lines_{};
};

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
PayoutOutcome CalculatePayout(const PayTable& pays, const PayoutInput& input,
                              std::span<LineResult> lines);

}  // namespace slots
