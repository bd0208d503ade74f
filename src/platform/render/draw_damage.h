#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "platform/render/draw_command.h"

namespace draw_list {
// Clips and clears: commands that change how the rest draws, wherever they lie.
bool SetsState(const Command& c);
// Frames that differ only in some commands, in the same order, differ only inside the boxes of
// those commands: the rectangles (whole pixels, none overlapping another) to draw again so that
// `now` shows, given that `before` is on the view. Each also holds whole every command that draws
// differently when clipped and reaches into it. Changes far apart (lights all round a wheel) keep
// rectangles of their own, so the pixels between them are not drawn again. None when the frames
// differ in their order, clips or clears.
std::optional<std::vector<SDL_Rect>> Damage(const Frame& now, const Frame& before, const Box& view);
}  // namespace draw_list
