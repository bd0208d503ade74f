#include "cards/card_rules.h"

bool CardRules::IsRedSuit(std::string_view symbol) {
    return symbol == "Heart" || symbol == "Diamond";
}

int CardRules::Value(int pattern) {
    if (pattern == 1) return 11;
    if (pattern == 0) return 10;
    return pattern >= 2 && pattern <= 10 ? pattern : 0;
}

int CardRules::Score(std::span<const int> values) {
    int sum = 0;
    bool soft = false;
    for (int v : values) {
        if (sum + v > 21) {
            if (v == 11) {
                v = 1;
            } else if (soft) {
                sum -= 10;
                soft = false;
            }
        }
        sum += v;
        if (v == 11) soft = true;
    }
    return sum;
}
