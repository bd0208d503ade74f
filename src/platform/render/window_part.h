#pragma once

#include <SDL.h>

// The part of the window to copy again from the game view when only `changed` (view pixels) of
// the view changed: the view's pixels a little around it (the scaled copy samples between
// pixels), within the view, and where they land in the window's `letterbox`.
struct WindowPart {
    SDL_Rect source;
    SDL_FRect target;
};

WindowPart WindowPartOf(const SDL_Rect& changed, int viewWidth, int viewHeight,
                        const SDL_FRect& letterbox);
