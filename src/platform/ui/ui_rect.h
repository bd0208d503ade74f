#pragma once

#include "platform/component.h"
#include "platform/math_types.h"

// A widget's box in game-view pixels with the origin top-left. position is where the pivot
// lies, measured from the top-left corner of the nearest parent widget (or of the view);
// pivot is a fraction of the size (0.5, 0.5: the centre).
class UIRect : public Component {
  public:
    Vector2 position;
    Vector2 size{100.0f, 100.0f};
    Vector2 pivot{0.5f, 0.5f};

    // The box in the game's view pixels, origin top-left, as the layout gives it.
    Rect viewRect() const;
    // The same box on the screen, where the game area puts it (Screen::gameArea).
    Rect screenRect() const;
};
