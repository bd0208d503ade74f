#pragma once

#include <vector>

#include "platform/math_types.h"

struct LevelInfo;

// Where the lobby draws what, and what a press on a machine does.
namespace LobbyRules {
struct MachineButton {
    Rect rect;    // inside the group
    bool locked;  // the lock and, on hover, "Level N" are drawn
    bool opens;   // a press loads the machine's scene
};

struct Layout {
    Rect group;
    float pageShift;
    std::vector<MachineButton> buttons;
};

Layout Arrange(const std::vector<LevelInfo>& machines, Vector2 buttonSize, float pageNumber,
               int screenWidth, int storedLevel);
}  // namespace LobbyRules
