#pragma once

#include <SDL.h>

#include <optional>

#include "platform/render/draw_command.h"

namespace draw_list {
// Frames that differ only in some commands, in the same order, differ only inside the boxes of
// those commands: the rectangle (whole pixels) to draw again so that `now` shows, given that
// `before` is on the view. It also holds whole every command that draws differently when clipped
// and reaches into it. None when the frames differ in their order, clips or clears.
std::optional<SDL_Rect> Damage(const Frame& now, const Frame& before, const Box& view);
}  // namespace draw_list
