#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/math_types.h"

// The race's field from designer data: {"horses": [{"name", "silks", "coat"}, ...]}, one horse
// per button in button order (blue, cyan, green, pink, red, yellow). Colours are "#rrggbb".
struct HorseLook {
    std::string name;
    Color silks;
    Color coat;
};

struct HorseRosterError {
    std::string message;
};

inline constexpr int kFieldSize = 6;

std::variant<std::vector<HorseLook>, HorseRosterError> ParseHorseRoster(std::string_view json);
std::variant<std::vector<HorseLook>, HorseRosterError> LoadHorseRoster(const std::string& path);
