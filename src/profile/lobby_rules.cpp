#include "profile/lobby_rules.h"

#include "platform/render/sprite.h"
#include "profile/lobby.h"

namespace LobbyRules {

Layout Arrange(const std::vector<LevelInfo>& machines, Vector2 buttonSize, float pageNumber,
               int screenWidth, int storedLevel) {
    const float w = buttonSize.x;
    const float h = buttonSize.y;
    const float box = kMachinesPerPage * w + kBoxExtra;
    const int middle = screenWidth / 2;
    Layout layout{{static_cast<float>(middle) - box / 2, kTop, box, h + kBoxExtraHeight},
                  // Each page moves the row by exactly five machines.
                  pageNumber * (box - kGap),
                  {}};
    layout.buttons.reserve(machines.size());
    for (size_t i = 0; i < machines.size(); ++i) {
        const LevelInfo& machine = machines[i];
        const bool placeholder = machine.iconName == Lobby::kComingSoon;
        const bool reached = storedLevel >= machine.levelToUnlock;
        const bool hasIcon = machine.Icon != nullptr && machine.Icon->valid();
        layout.buttons.push_back(
            {{static_cast<float>(i) * (w + kGap) + kGap - layout.pageShift, kGap, w, h},
             !reached && !placeholder,
             hasIcon && reached && !placeholder});
    }
    return layout;
}

}  // namespace LobbyRules
