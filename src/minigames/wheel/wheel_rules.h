#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "minigames/wheel/reward_item.h"
#include "minigames/wheel/turn_type.h"
#include "platform/date_time.h"

// The wheel screen's rules, apart from the components that apply them.
namespace Rotafex::WheelRules {

// A signed span of 100 ns ticks, as the time stamps count.
using TimeSpan = std::chrono::duration<int64_t, std::ratio<1, DateTime::kTicksPerSecond>>;

// Seconds of one spin-time unit; a spin lasts its random factor (1 or 2) times this.
inline constexpr float kSpinSecondsPerUnit = 5;

// The absolute angle a spin ends on: the whole turns first, as an integer, then the slice.
float SpinTarget(int randomTime, int speed, int slice, float anglePerItem);
// A rotation as the engine reports it: degrees in [0, 360).
float ReportedAngle(float degrees);
// index kept within the slices 0 .. count - 1 (0 when there are none).
int ClampSlice(int index, int count);

// No paid spins offered means free only, whatever the free flag says.
TurnType TurnTypeFor(bool freeTurn, bool paidTurn);

// Which controls a screen of the turn type starts with.
struct Controls {
    bool paidButton;
    bool countdown;
    bool freeButton;
    // The paid button's label shows the negated cost.
    bool costLabel;
};
Controls ControlsFor(TurnType type);

// The coin-change animation: "+ 500" for a prize, " -300" for a paid spin.
std::string CoinChangeText(int change);
// The result panel: " 500 COINS".
std::string CollectText(int change);
// The result panel for an item of another kind: " 2 SHIELDS".
std::string PrizeText(const RewardItem& item);

// "Next Free Spin: 0:05:03": the hours (without days), minutes and seconds parts of the span.
std::string CountdownText(TimeSpan remaining);

// The stored form of a time stamp, the same 64-bit date-time text as the profile's dates.
std::string StampText(const DateTime& stamp);
// A stored stamp read back, or the smallest date-time when the text does not parse.
DateTime ParseStamp(std::string_view text);

}  // namespace Rotafex::WheelRules
