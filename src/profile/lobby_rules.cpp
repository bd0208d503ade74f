#include "profile/lobby_rules.h"

#include "platform/render/sprite.h"
#include "profile/lobby.h"

namespace LobbyRules {

Layout Arrange(const std::vector<LevelInfo>& machines, Vector2 buttonSize, float pageNumber,
               int screenWidth, int storedLevel) {
    const float w = buttonSize.x;
    const float h = buttonSize.y;
    const float box = 5 * w + 30;
    Layout layout{{static_cast<float>(screenWidth / 2) - box / 2, 90, box, h + 10},
                  // Each page moves the row by exactly five machines.
                  pageNumber * (box - 5),
                  {}};
    for (size_t i = 0; i < machines.size(); ++i) {
        const LevelInfo& machine = machines[i];
        const bool placeholder = machine.iconName == Lobby::kComingSoon;
        const bool reached = storedLevel >= machine.levelToUnlock;
        const bool hasIcon = machine.Icon != nullptr && machine.Icon->valid();
        layout.buttons.push_back({{static_cast<float>(i) * (w + 5) + 5 - layout.pageShift, 5, w, h},
                                  !reached && !placeholder,
                                  hasIcon && reached && !placeholder});
    }
    return layout;
}

}  // namespace LobbyRules
