#pragma once

#include <array>
#include <span>
#include <string>

// Rules of the pick bonus, the boosts and the pay-table screen, apart from the component.
namespace slots {

// The bonus rotation: 1 pick bonus, 2 wheel, 3 memory, 4 dice, 5 horse race.
inline constexpr int kPickBonus = 1;
inline constexpr int kLastBonusGame = 5;
// The kind after bonusGame. A stored value outside the rotation starts it again at the pick
// bonus rather than leaving every later bonus empty.
int NextBonusGame(int bonusGame);

// Shuffles in place so that every value leaves its place (one single cycle): for k from the
// last index down to 1, swap k with a j drawn from [0, k).
void RandomArrangement(std::span<float> values);

// Minutes and seconds of a countdown, "{0:00}:{1:00}": each part truncated toward zero, at
// least two digits.
std::string TimerText(float timer);

// Prize per pay-table row at line bet 1, top row first.
inline constexpr std::array<int, 11> kPaytableWins = {1000, 800, 80, 60, 40, 30, 20, 10, 5, 2, 10};
// A row's value at the line bet; exactly 3000 reads 5000.
float PaytableValue(int win, float lineBet);

}  // namespace slots
