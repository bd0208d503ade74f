#include "slots/pay_rules.h"

#include "slots/slot_enums.h"
#include "slots/strip_rules.h"

namespace slots {
namespace {

// What one cell counts as, one bit per question the pay table asks. A line satisfies an
// "all three cells" question when the bit survives the AND of its three masks.
enum RoleBit : unsigned {
    kWild = 1u << 0,
    kTriple = 1u << 1,
    kFifty = 1u << 2,
    kCherryClass = 1u << 3,  // 0 or a wild
    kBarClass = 1u << 4,     // 1, 2, 3 or a wild
    kSevenClass = 1u << 5,   // 4, 5 or a wild
    kAs1 = 1u << 6,          // counts as ID 1 (the ID itself or a wild); likewise below
    kAs2 = 1u << 7,
    kAs3 = 1u << 8,
    kAs4 = 1u << 9,
    kAs5 = 1u << 10,
};

constexpr unsigned kWildRoles =
    kCherryClass | kBarClass | kSevenClass | kAs1 | kAs2 | kAs3 | kAs4 | kAs5 | kWild;

static_assert(kTripleWildID == 6 && kFiftyWildID == 7);

// Masks of IDs 0 to 7; every other value (blank-stopped cells included) matches nothing.
constexpr std::array<unsigned, 8> kRoles = {
    kCherryClass,          // 0 cherry
    kBarClass | kAs1,      // 1
    kBarClass | kAs2,      // 2
    kBarClass | kAs3,      // 3
    kSevenClass | kAs4,    // 4
    kSevenClass | kAs5,    // 5
    kWildRoles | kTriple,  // 6 triple wild
    kWildRoles | kFifty,   // 7 fifty-times wild
};

unsigned Roles(int v) {
    return v >= 0 && v < static_cast<int>(kRoles.size()) ? kRoles[v] : 0u;
}

using LineRoles = std::array<unsigned, 3>;

int CountOf(const LineRoles& roles, unsigned bit) {
    return ((roles[0] & bit) != 0) + ((roles[1] & bit) != 0) + ((roles[2] & bit) != 0);
}

PayRule MatchRule(const LineRoles& roles) {
    const unsigned all = roles[0] & roles[1] & roles[2];
    if (all & kWild)
        return (roles[0] | roles[1] | roles[2]) & kFifty ? PayRule::WildsWithFifty
                                                         : PayRule::TripleWilds;
    if (all & kAs5) return PayRule::ThreeBlueSevens;
    if (all & kAs4) return PayRule::ThreeRedSevens;
    if (all & kSevenClass) return PayRule::AnySevens;
    if (all & kAs3) return PayRule::ThreeTripleBars;
    if (all & kAs2) return PayRule::ThreeDoubleBars;
    if (all & kAs1) return PayRule::ThreeSingleBars;
    if (all & kBarClass) return PayRule::AnyBars;
    switch (CountOf(roles, kCherryClass)) {
        case 3:
            return PayRule::ThreeCherries;
        case 2:
            return PayRule::TwoCherries;
        case 1:
            return PayRule::OneCherry;
        default:
            return PayRule::None;
    }
}

bool IsCherryWin(PayRule rule) {
    return rule == PayRule::TwoCherries || rule == PayRule::OneCherry;
}

}  // namespace

std::string_view PayRuleName(PayRule rule) {
    switch (rule) {
        case PayRule::None:
            return "no win";
        case PayRule::WildsWithFifty:
            return "three wilds with a x50";
        case PayRule::TripleWilds:
            return "three x3 wilds";
        case PayRule::ThreeBlueSevens:
            return "three blue sevens";
        case PayRule::ThreeRedSevens:
            return "three red sevens";
        case PayRule::AnySevens:
            return "any three sevens";
        case PayRule::ThreeTripleBars:
            return "three triple bars";
        case PayRule::ThreeDoubleBars:
            return "three double bars";
        case PayRule::ThreeSingleBars:
            return "three single bars";
        case PayRule::AnyBars:
            return "any three bars";
        case PayRule::ThreeCherries:
            return "three cherries";
        case PayRule::TwoCherries:
            return "two cherries";
        case PayRule::OneCherry:
            return "one cherry";
    }
    return "no win";
}

int PayRuleBase(PayRule rule) {
    switch (rule) {
        case PayRule::None:
            return 0;
        case PayRule::WildsWithFifty:
            return 100;
        case PayRule::TripleWilds:
            return 50;
        case PayRule::ThreeBlueSevens:
            return 30;
        case PayRule::ThreeRedSevens:
            return 25;
        case PayRule::AnySevens:
        case PayRule::ThreeTripleBars:
            return 20;
        case PayRule::ThreeDoubleBars:
            return 15;
        case PayRule::ThreeSingleBars:
            return 10;
        case PayRule::AnyBars:
        case PayRule::ThreeCherries:
            return 8;
        case PayRule::TwoCherries:
            return 4;
        case PayRule::OneCherry:
            return 2;
    }
    return 0;
}

LineEvaluation EvaluateLine(const CellValues& cells) {
    const LineRoles roles = {Roles(cells[0]), Roles(cells[1]), Roles(cells[2])};
    LineEvaluation e;
    // Most lines hold no symbol with a pay role at all.
    if ((roles[0] | roles[1] | roles[2]) == 0) return e;
    e.tripleWilds = CountOf(roles, kTriple);
    e.fiftyWilds = CountOf(roles, kFifty);
    e.rule = MatchRule(roles);
    int pay = PayRuleBase(e.rule);
    if (pay == 0) return e;
    if (e.fiftyWilds > 0) pay *= 50;
    // Three wilds already carry their own value; the x3 factor is for mixed lines.
    if (e.tripleWilds + e.fiftyWilds != 3) {
        for (int t = 0; t < e.tripleWilds; ++t) pay *= 3;
    }
    e.units = pay;
    return e;
}

namespace {

// Pay class of a cell: IDs 0 to 7 stand for themselves, everything else for "matches nothing".
constexpr int kClasses = 9;

int PayClass(int id, bool blank) {
    return blank || id < 0 || id >= kClasses - 1 ? kClasses - 1 : id;
}

struct LinePay {
    int units = 0;
    bool cherryWin = false;
};

// EvaluateLine over every combination of classes, so a spin costs one look-up per line.
const std::array<LinePay, kClasses * kClasses * kClasses>& LinePays() {
    static const auto table = [] {
        std::array<LinePay, kClasses * kClasses * kClasses> t{};
        auto cell = [](int c) { return c == kClasses - 1 ? kBlankCell : c; };
        for (int i = 0; i < kClasses * kClasses * kClasses; ++i) {
            const LineEvaluation e =
                EvaluateLine({cell(i / (kClasses * kClasses)), cell(i / kClasses % kClasses),
                              cell(i % kClasses)});
            t[i] = {e.units, IsCherryWin(e.rule)};
        }
        return t;
    }();
    return table;
}

}  // namespace

PayoutOutcome CalculatePayout(const PayoutInput& input, std::span<LineResult> lines) {
    const auto& pays = LinePays();
    std::array<int, kFaceCells> classes;
    std::array<bool, kFaceCells> bonus;
    for (int cell = 0; cell < kFaceCells; ++cell) {
        const int id = input.faceIcons[cell];
        const bool blank = input.blankReel[cell / kRowsPerReel] != 0;
        classes[cell] = PayClass(id, blank);
        bonus[cell] = !blank && id == input.bonusIconID;
    }

    PayoutOutcome outcome;
    for (size_t i = 0; i < input.lineNumbers.size(); ++i) {
        const LineCells& cellsOfLine = input.lineNumbers[i];
        const int a = cellsOfLine[0], b = cellsOfLine[1], c = cellsOfLine[2];

        const int bonusCount = bonus[a] + bonus[b] + bonus[c];
        outcome.tempBonusState = bonusCount < 3 ? 0 : bonusCount;
        outcome.longSpin = bonus[a] && bonus[b];

        LineResult& result = lines[i];
        result = LineResult{};
        const LinePay& pay = pays[(classes[a] * kClasses + classes[b]) * kClasses + classes[c]];
        if (pay.units == 0) continue;

        result.winner = true;
        for (int j = 0; j < 3; ++j) {
            const int id = classes[cellsOfLine[j]];
            // In a cherry win only the cherries and wilds animate.
            const bool marked =
                input.blankReel[j] == 0 && (!pay.cherryWin || (Roles(id) & kCherryClass));
            result.winningIconIDs[j] = marked ? cellsOfLine[j] - kRowsPerReel * j : kNoAnimation;
        }
        float value = static_cast<float>(pay.units) * input.lineBet;
        if (input.doublePayout) value *= 2;
        result.winningValue = value;
    }
    return outcome;
}

}  // namespace slots
