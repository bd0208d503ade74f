#include "slots/pay_rules.h"

#include <cstdint>
#include <limits>

#include "slots/slot_enums.h"
#include "slots/strip_rules.h"

namespace slots {
namespace {

// What one cell counts as, one bit per question the pay rules ask. A line satisfies an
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
static_assert((kRoles[kTripleWildID] & kTriple) != 0 && (kRoles[kFiftyWildID] & kFifty) != 0);

constexpr unsigned Roles(int v) {
    return v >= 0 && v < static_cast<int>(kRoles.size()) ? kRoles[v] : 0u;
}

using LineRoles = std::array<unsigned, 3>;

constexpr int CountOf(const LineRoles& roles, unsigned bit) {
    return ((roles[0] & bit) != 0) + ((roles[1] & bit) != 0) + ((roles[2] & bit) != 0);
}

constexpr PayRule MatchRule(const LineRoles& roles) {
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

constexpr bool IsCherryWin(PayRule rule) {
    return rule == PayRule::TwoCherries || rule == PayRule::OneCherry;
}

// A line with a fifty-times wild pays fifty times; each triple wild of a mixed line triples it.
constexpr int kFiftyWildFactor = 50;
constexpr int kTripleWildFactor = 3;
static_assert(kMaxRulePay * kFiftyWildFactor * kTripleWildFactor <=
              std::numeric_limits<uint16_t>::max());

LineEvaluation EvaluateWith(const RulePays& pays, const CellValues& cells) {
    const LineRoles roles = {Roles(cells[0]), Roles(cells[1]), Roles(cells[2])};
    LineEvaluation e;
    // Most lines hold no symbol with a pay role at all.
    if ((roles[0] | roles[1] | roles[2]) == 0) return e;
    e.tripleWilds = CountOf(roles, kTriple);
    e.fiftyWilds = CountOf(roles, kFifty);
    e.rule = MatchRule(roles);
    int pay = pays[static_cast<size_t>(e.rule)];
    if (pay == 0) return e;
    if (e.fiftyWilds > 0) pay *= kFiftyWildFactor;
    // Three wilds already carry their own value; the x3 factor is for mixed lines.
    if (e.tripleWilds + e.fiftyWilds != kNumReels) {
        for (int t = 0; t < e.tripleWilds; ++t) pay *= kTripleWildFactor;
    }
    e.units = pay;
    return e;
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

std::string_view PayRuleKey(PayRule rule) {
    constexpr std::array<std::string_view, kPayRules> kKeys = {"",
                                                               "wildsWithFifty",
                                                               "tripleWilds",
                                                               "threeBlueSevens",
                                                               "threeRedSevens",
                                                               "anySevens",
                                                               "threeTripleBars",
                                                               "threeDoubleBars",
                                                               "threeSingleBars",
                                                               "anyBars",
                                                               "threeCherries",
                                                               "twoCherries",
                                                               "oneCherry"};
    return kKeys[static_cast<size_t>(rule)];
}

PayTable::PayTable(const RulePays& pays) : pays_(pays) {
    for (int a = 0; a < kPayClasses; ++a) {
        for (int b = 0; b < kPayClasses; ++b) {
            for (int c = 0; c < kPayClasses; ++c) {
                const CellValues cells = ClassCells(a, b, c);
                const LineEvaluation e = Evaluate(cells);
                if (e.units == 0) continue;
                LinePay& line = lines_[Index(a, b, c)];
                line.units = e.units;
                for (int j = 0; j < 3; ++j) {
                    if (!IsCherryWin(e.rule) || (Roles(cells[j]) & kCherryClass)) {
                        line.animated |= 1u << j;
                    }
                }
            }
        }
    }
}

LineEvaluation PayTable::Evaluate(const CellValues& cells) const {
    return EvaluateWith(pays_, cells);
}

PayoutOutcome CalculatePayout(const PayTable& pays, const PayoutInput& input,
                              std::span<LineResult> lines) {
    std::array<int, kFaceCells> classes;
    for (int cell = 0; cell < kFaceCells; ++cell) {
        classes[cell] = PayClass(input.faceIcons[cell], input.blankReel[cell / kRowsPerReel] != 0);
    }
    const float doubling = input.doublePayout ? 2.0f : 1.0f;

    // Branch-free on purpose: wins, blank stops and cherry marks are coin flips to a predictor.
    for (size_t i = 0; i < input.lineNumbers.size(); ++i) {
        const LineCells& cells = input.lineNumbers[i];
        const PayTable::LinePay& pay =
            pays.Line(classes[cells[0]], classes[cells[1]], classes[cells[2]]);
        LineResult& result = lines[i];
        result.winner = pay.units != 0;
        result.winningValue = static_cast<float>(pay.units) * input.lineBet * doubling;
        for (int j = 0; j < 3; ++j) {
            result.winningIconIDs[j] =
                (pay.animated >> j) & 1u ? cells[j] - kRowsPerReel * j : kNoAnimation;
        }
    }

    // Every line overwrites the bonus trigger and the anticipation, so the last one decides.
    PayoutOutcome outcome;
    if (input.lineNumbers.empty()) return outcome;
    const LineCells& last = input.lineNumbers.back();
    std::array<int, 3> bonus;
    for (int j = 0; j < 3; ++j) {
        bonus[j] = static_cast<int>(input.blankReel[last[j] / kRowsPerReel] == 0) &
                   static_cast<int>(input.faceIcons[last[j]] == input.bonusIconID);
    }
    const int bonusCount = bonus[0] + bonus[1] + bonus[2];
    outcome.tempBonusState = bonusCount < 3 ? 0 : bonusCount;
    outcome.longSpin = bonus[0] & bonus[1];
    return outcome;
}

}  // namespace slots
