#pragma once

// The bonus rotation. The profile's bonusGame holds the position of the last bonus started (it
// is stored), and a bonus starts the position after it.
enum class BonusKind : int {
    PickBonus = 1,  // in the slot machine's own scene
    Wheel = 2,
    Memory = 3,
    Dice = 4,
    HorceRace = 5,
};

namespace BonusRotation {

inline constexpr int kFirst = static_cast<int>(BonusKind::PickBonus);
inline constexpr int kLast = static_cast<int>(BonusKind::HorceRace);
// A new profile's position: its first bonus is the memory match.
inline constexpr int kFirstRun = static_cast<int>(BonusKind::Wheel);

// The position after bonusGame, wrapping from the last to the first. A stored value outside the
// rotation starts it again at the pick bonus rather than leaving every later bonus empty.
constexpr int Next(int bonusGame) {
    return bonusGame >= kFirst && bonusGame < kLast ? bonusGame + 1 : kFirst;
}

// The position whose next bonus is the one at bonusGame.
constexpr int Previous(int bonusGame) {
    return bonusGame > kFirst && bonusGame <= kLast ? bonusGame - 1 : kLast;
}

}  // namespace BonusRotation
