/*
 * Works out the wheel screen's spin angles, slice limits, turn types with their control sets, and
 * display texts. No function keeps state, so they can be called in any order. A turn type chosen
 * by TurnTypeFor is what ControlsFor expands into visible controls, and time stamps use the
 * profile's encoding in both directions.
 */
#include "minigames/wheel/wheel_rules.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "profile/profile_rules.h"

namespace Rotafex::WheelRules {

float SpinTarget(int randomTime, int speed, int slice, float anglePerItem) {
    constexpr int kTurn = 360;
    // With randomTime 2, speed 5, slice 3 and 45 degrees per item this is 3600 + 135 = 3735.
    return static_cast<float>(randomTime * speed * kTurn) +
           static_cast<float>(slice) * anglePerItem;
}

float ReportedAngle(float degrees) {
    // fmod keeps the sign of its first argument: 725 gives 5, but -90 stays -90 and needs a turn
    // added to become 270.
    const float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0 ? wrapped + 360.0f : wrapped;
}

int ClampSlice(int index, int count) {
    // The inner max keeps the upper bound from dropping below 0, which std::clamp does not allow.
    // Index 9 of 8 slices gives 7.
    return std::clamp(index, 0, std::max(0, count - 1));
}

TurnType TurnTypeFor(bool freeTurn, bool paidTurn) {
    if (!paidTurn) return TurnType::FreeOnly;
    return freeTurn ? TurnType::Both : TurnType::PaidOnly;
}

Controls ControlsFor(TurnType type) {
    switch (type) {
        case TurnType::PaidOnly:
            return {true, false, false, true};
        case TurnType::FreeOnly:
            return {false, false, true, false};
        case TurnType::Both:
            return {true, true, false, true};
    }
    return {};
}

std::string CoinChangeText(int change) {
    return std::string(change > 0 ? "+" : "") + " " + std::to_string(change);
}

std::string CollectText(int change) {
    std::string text = " ";
    text += std::to_string(change);
    return text + " COINS";
}

std::string PrizeText(const RewardItem& item) {
    // Indexed by the numeric value of rewardType, so the order must follow that enum and a new
    // kind needs a name here.
    constexpr std::array<std::string_view, 5> kNames = {"COIN", "DIAMOND", "MINUTE", "MAGNET",
                                                        "SHIELD"};
    std::string text = " ";
    text += std::to_string(item.rewardQuantity);
    text += " ";
    text += kNames[static_cast<size_t>(item.rewardType)];
    if (item.rewardQuantity != 1) text += "S";
    return text;
}

namespace {
// At least width digits after the sign: -5 in two digits is "-05".
std::string Digits(int64_t value, int width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    // The subtraction is unsigned, so the size test has to come first; a longer number is left
    // whole.
    if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}
}  // namespace

std::string CountdownText(TimeSpan remaining) {
    using std::chrono::duration_cast;
    // Each part truncated toward zero, as a span's components are; days are not shown.
    const auto hours = duration_cast<std::chrono::hours>(remaining).count() % 24;
    // A span of 90303 seconds holds 25 hours and 1505 minutes; the remainders show it as 1:05:03.
    const auto minutes = duration_cast<std::chrono::minutes>(remaining).count() % 60;
    const auto seconds = duration_cast<std::chrono::seconds>(remaining).count() % 60;
    return "Next Free Spin: " + Digits(hours, 1) + ":" + Digits(minutes, 2) + ":" +
           Digits(seconds, 2);
}

std::string StampText(const DateTime& stamp) {
    return ProfileRules::EncodeDateTime(stamp);
}

DateTime ParseStamp(std::string_view text) {
    return ProfileRules::DecodeDateTime(text).value_or(DateTime{0, DateTimeKind::Unspecified});
}

}  // namespace Rotafex::WheelRules
