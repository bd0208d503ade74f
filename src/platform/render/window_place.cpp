#include "platform/render/window_place.h"

#include <algorithm>

namespace {
// How much of the window's top edge must lie on a display for the player to drag it back.
constexpr int kGrip = 64;

bool TopEdgeOn(const WindowPlace& window, const WindowPlace& display) {
    if (window.y < display.y || window.y >= display.y + display.height) return false;
    const int left = std::max(window.x, display.x);
    const int right = std::min(window.x + window.width, display.x + display.width);
    return right - left >= std::min(kGrip, window.width);
}
}  // namespace

std::optional<WindowPlace> PlaceOnDesktop(const WindowPlace& remembered,
                                          const std::vector<WindowPlace>& displays, int minWidth,
                                          int minHeight) {
    if (remembered.width <= 0 || remembered.height <= 0) return std::nullopt;
    for (const WindowPlace& display : displays) {
        if (!TopEdgeOn(remembered, display)) continue;
        WindowPlace place = remembered;
        place.width = std::clamp(place.width, std::min(minWidth, display.width), display.width);
        place.height =
            std::clamp(place.height, std::min(minHeight, display.height), display.height);
        place.x = std::clamp(place.x, display.x, display.x + display.width - place.width);
        place.y = std::clamp(place.y, display.y, display.y + display.height - place.height);
        return place;
    }
    return std::nullopt;
}
