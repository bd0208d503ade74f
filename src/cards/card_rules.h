#pragma once

#include <span>
#include <string_view>

// The rules cards follow on the table, apart from the components that show them.
namespace CardRules {
// Hearts and diamonds are red; any other symbol counts as black.
bool IsRedSuit(std::string_view symbol);
// Blackjack value by pip pattern: 2 to 10 their number, an ace (1) 11, a court card (0) 10;
// anything else 0.
int Value(int pattern);
// A hand's total in dealing order: an ace counts 1 where 11 would go over 21, and an ace counted
// 11 drops to 1 when a later card would go over.
int Score(std::span<const int> values);
}  // namespace CardRules
