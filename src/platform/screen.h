#pragma once

#include "platform/math_types.h"

// Where the game's view lies on the screen (view pixels, origin top-left): the whole view, or,
// while a banner holds a strip along the bottom, the largest area of the view's shape above it,
// centred across. The cameras below the overlay depth, the screen-space widgets and the GUI pass
// all draw into it, so a scene's controls stay whole and in place; the overlay (the ads) draws
// over the whole view.
struct GameArea {
    float x = 0, y = 0;
    float scale = 1;

    Vector2 ToScreen(Vector2 view) const { return {x + view.x * scale, y + view.y * scale}; }
    Rect ToScreen(Rect view) const {
        return {x + view.x * scale, y + view.y * scale, view.width * scale, view.height * scale};
    }
};

// The display's power settings while a scene wants the player to watch without touching, and the
// strip along the bottom of the view that an ad banner holds.
namespace Screen {
// True keeps the screen from dimming and the desktop from sleeping.
void KeepAwake(bool awake);
// View pixels at the bottom taken by a banner (0 when none shows).
void SetBottomInset(float pixels);
float bottomInset();
GameArea gameArea();
}  // namespace Screen
