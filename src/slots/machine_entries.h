#pragma once

#include <cstddef>

// The machine's designer tables are addressed by position. These name the positions in the
// editor's order; the scene builder checks its tables against them when it compiles.
namespace slots {

// buttonInfo.
enum class ButtonEntry : size_t {
    Spin,
    LinesMinus,
    LinesPlus,
    BetMinus,
    BetPlus,
    // The machine's PayTable button: the leaderboard, and while it blinks after a win the card
    // gamble.
    WinBet,
    MaxBet,
    Lobby,
    CollectBonus,
    Boost,
};
inline constexpr size_t kButtonEntries = 10;

// audioInfo. Entry 0's clip is replaced by one of the spin sounds at each spin.
enum class SoundEntry : size_t {
    Spin,
    ReelStop,
    Scatter,
    BonusAnnounce,
    BonusStart,
    BonusMusic,
    Pick,
    BonusEnd,
};
inline constexpr size_t kSoundEntries = 8;

constexpr size_t Index(ButtonEntry entry) {
    return static_cast<size_t>(entry);
}
constexpr size_t Index(SoundEntry entry) {
    return static_cast<size_t>(entry);
}

}  // namespace slots
