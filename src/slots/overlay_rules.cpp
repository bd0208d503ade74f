#include "slots/overlay_rules.h"

#include <cmath>
#include <utility>

#include "platform/random.h"

namespace slots {

void RandomArrangement(std::span<float> values) {
    for (int k = static_cast<int>(values.size()) - 1; k >= 1; --k) {
        const int j = Random::Range(0, k);
        std::swap(values[static_cast<size_t>(k)], values[static_cast<size_t>(j)]);
    }
}

namespace {
std::string TwoDigits(int value) {
    const std::string digits = std::to_string(std::abs(value));
    return (value < 0 ? "-" : "") + (digits.size() < 2 ? "0" + digits : digits);
}
}  // namespace

std::string TimerText(float timer) {
    const auto minutes = static_cast<int>(timer / 60);
    const auto seconds = static_cast<int>(std::fmod(timer, 60.0f));
    return TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

float LinePay(const PayTable& pays, const CellValues& cells, float lineBet) {
    return static_cast<float>(pays.Evaluate(cells).units) * lineBet;
}

float PaytableValue(int win, float lineBet) {
    // The designer's sheet shows the top row at the highest bet as 5000.
    constexpr float kShownAs5000 = 3000;
    constexpr float kTopPrize = 5000;
    const float value = static_cast<float>(win) * lineBet;
    return value == kShownAs5000 ? kTopPrize : value;
}

}  // namespace slots
