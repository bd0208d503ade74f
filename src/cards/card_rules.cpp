#include "cards/card_rules.h"

bool CardRules::IsRedSuit(std::string_view symbol) {
    return symbol == "Heart" || symbol == "Diamond";
}

namespace {
// Pattern 1 is the ace, 0 a court card, 2 to 10 the pip cards.
constexpr int kAceValue = 11;
constexpr int kSoftAceValue = 1;
constexpr int kCourtValue = 10;
constexpr int kHighestPips = 10;
constexpr int kBlackjack = 21;
}  // namespace

int CardRules::Value(int pattern) {
    if (pattern == 1) return kAceValue;
    if (pattern == 0) return kCourtValue;
    return pattern >= 2 && pattern <= kHighestPips ? pattern : 0;
}

int CardRules::Score(std::span<const int> values) {
    int sum = 0;
    bool soft = false;
    for (int v : values) {
        if (sum + v > kBlackjack) {
            if (v == kAceValue) {
                v = kSoftAceValue;
            } else if (soft) {
                sum -= kAceValue - kSoftAceValue;
                soft = false;
            }
        }
        sum += v;
        if (v == kAceValue) soft = true;
    }
    return sum;
}
