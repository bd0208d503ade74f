#include "slots/pay_rules.h"

#include "slots/slot_enums.h"

namespace slots {
namespace {

bool IsWild(int v) {
    return v == kTripleWildID || v == kFiftyWildID;
}
bool IsCherryClass(int v) {
    return v == 0 || IsWild(v);
}
bool IsBarClass(int v) {
    return (v >= 1 && v <= 3) || IsWild(v);
}
bool IsSevenClass(int v) {
    return v == 4 || v == 5 || IsWild(v);
}

template <class Pred>
int Count(const CellValues& cells, Pred pred) {
    int n = 0;
    for (int v : cells) n += pred(v) ? 1 : 0;
    return n;
}

// Three of one ID, each wild counting as that ID.
bool ThreeOf(const CellValues& cells, int id) {
    return Count(cells, [id](int v) { return v == id || IsWild(v); }) == 3;
}

PayRule MatchRule(const CellValues& cells, int wilds, int fifties) {
    if (wilds == 3) return fifties > 0 ? PayRule::WildsWithFifty : PayRule::TripleWilds;
    if (ThreeOf(cells, 5)) return PayRule::ThreeBlueSevens;
    if (ThreeOf(cells, 4)) return PayRule::ThreeRedSevens;
    if (Count(cells, IsSevenClass) == 3) return PayRule::AnySevens;
    if (ThreeOf(cells, 3)) return PayRule::ThreeTripleBars;
    if (ThreeOf(cells, 2)) return PayRule::ThreeDoubleBars;
    if (ThreeOf(cells, 1)) return PayRule::ThreeSingleBars;
    if (Count(cells, IsBarClass) == 3) return PayRule::AnyBars;
    const int cherries = Count(cells, IsCherryClass);
    if (cherries == 3) return PayRule::ThreeCherries;
    if (cherries == 2) return PayRule::TwoCherries;
    if (cherries == 1) return PayRule::OneCherry;
    return PayRule::None;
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
    LineEvaluation e;
    e.tripleWilds = Count(cells, [](int v) { return v == kTripleWildID; });
    e.fiftyWilds = Count(cells, [](int v) { return v == kFiftyWildID; });
    const int wilds = e.tripleWilds + e.fiftyWilds;
    e.rule = MatchRule(cells, wilds, e.fiftyWilds);
    int pay = PayRuleBase(e.rule);
    if (pay == 0) return e;
    if (e.fiftyWilds > 0) pay *= 50;
    // Three wilds already carry their own value; the x3 factor is for mixed lines.
    if (wilds != 3) {
        for (int t = 0; t < e.tripleWilds; ++t) pay *= 3;
    }
    e.units = pay;
    return e;
}

PayoutOutcome CalculatePayout(const PayoutInput& input, std::span<LineResult> lines) {
    PayoutOutcome outcome;
    for (size_t i = 0; i < input.lineNumbers.size(); ++i) {
        const LineCells& cellsOfLine = input.lineNumbers[i];
        CellValues cells;
        for (int j = 0; j < 3; ++j) {
            cells[j] = input.blankReel[j] != 0 ? kBlankCell : input.faceIcons[cellsOfLine[j]];
        }

        const int bonusCount = Count(cells, [&](int v) { return v == input.bonusIconID; });
        outcome.tempBonusState = bonusCount < 3 ? 0 : bonusCount;
        outcome.longSpin = cells[0] == input.bonusIconID && cells[1] == input.bonusIconID;

        LineResult& result = lines[i];
        result = LineResult{};
        const LineEvaluation e = EvaluateLine(cells);
        if (e.units == 0) continue;

        result.winner = true;
        const bool cherryWin = IsCherryWin(e.rule);
        for (int j = 0; j < 3; ++j) {
            const bool marked = cells[j] != kBlankCell && (!cherryWin || IsCherryClass(cells[j]));
            result.winningIconIDs[j] = marked ? cellsOfLine[j] - 3 * j : kNoAnimation;
        }
        float value = static_cast<float>(e.units) * input.lineBet;
        if (input.doublePayout) value *= 2;
        result.winningValue = value;
    }
    return outcome;
}

}  // namespace slots
