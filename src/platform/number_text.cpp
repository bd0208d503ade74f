#include "platform/number_text.h"

#include <array>
#include <cmath>
#include <sstream>

std::string NumberText(double value) {
    // Whole values in full as far as a 64-bit integer holds them: balances are whole coins.
    if (std::nearbyint(value) == value && std::fabs(value) < 1e18) {
        return std::to_string(static_cast<long long>(value));
    }
    std::ostringstream out;
    out << value;
    return out.str();
}

std::string ShortNumberText(double value, std::size_t room) {
    const double whole = std::trunc(value);
    std::string full = std::to_string(static_cast<long long>(whole));
    if (full.size() <= room) return full;
    struct Unit {
        double size;
        char suffix;
    };
    static constexpr std::array<Unit, 5> kUnits{
        {{1e15, 'Q'}, {1e12, 'T'}, {1e9, 'B'}, {1e6, 'M'}, {1e3, 'K'}}};
    const double size = std::fabs(whole);
    const std::string sign = whole < 0 ? "-" : "";
    for (const Unit& unit : kUnits) {
        if (size < unit.size) continue;
        const double units = size / unit.size;
        // Below ten units one decimal shows.
        constexpr long long kTen = 10;
        if (units < kTen) {
            const auto tenths = static_cast<long long>(std::trunc(units * kTen));
            return sign + std::to_string(tenths / kTen) + "." + std::to_string(tenths % kTen) +
                   unit.suffix;
        }
        return sign + std::to_string(static_cast<long long>(units)) + unit.suffix;
    }
    return full;
}
