#pragma once

#include <optional>
#include <vector>

// A window's place on the desktop in desktop pixels: its top-left corner and its size.
struct WindowPlace {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const WindowPlace&) const = default;
};

// Where a window remembered from an earlier run goes on today's desktop (the displays' usable
// areas). It goes back to the display on which a strip of its top edge wide enough to take hold
// of lies, shrunk to fit that display (no smaller than the minimum) and moved the least to lie
// wholly on it. None when it lies off every display (a screen since unplugged, a smaller
// desktop), or its size is not a size.
std::optional<WindowPlace> PlaceOnDesktop(const WindowPlace& remembered,
                                          const std::vector<WindowPlace>& displays, int minWidth,
                                          int minHeight);
