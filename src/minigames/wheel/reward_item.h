#pragma once

#include <array>
#include <string_view>

class Sprite;

namespace Rotafex {

// Only Coin pays; the other kinds show their icon and quantity and award nothing.
enum class RewardType { Coin = 0, Diamond = 1, Time = 2, Magnet = 3, Shield = 4 };
inline constexpr std::array<std::string_view, 5> kRewardTypeNames = {"Coin", "Diamond", "Time",
                                                                     "Magnet", "Shield"};

enum class WheelTheme { Theme1 = 0, Theme2 = 1, Theme3 = 2, Theme4 = 3, Theme5 = 4 };
inline constexpr std::array<std::string_view, 5> kWheelThemeNames = {"Theme1", "Theme2", "Theme3",
                                                                     "Theme4", "Theme5"};

// One prize on the wheel.
struct RewardItem {
    const Sprite* rewardSprite = nullptr;
    int rewardQuantity = 0;
    RewardType rewardType = RewardType::Coin;
};

}  // namespace Rotafex
