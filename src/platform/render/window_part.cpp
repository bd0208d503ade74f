#include "platform/render/window_part.h"

namespace {
// Wider than the two view pixels a filtered pixel of the window is drawn from.
constexpr int kMargin = 2;
}  // namespace

WindowPart WindowPartOf(const SDL_Rect& changed, int viewWidth, int viewHeight,
                        const SDL_FRect& letterbox) {
    const SDL_Rect grown{changed.x - kMargin, changed.y - kMargin, changed.w + 2 * kMargin,
                         changed.h + 2 * kMargin};
    const SDL_Rect view{0, 0, viewWidth, viewHeight};
    SDL_Rect source{0, 0, 0, 0};
    SDL_IntersectRect(&grown, &view, &source);
    const float sx = letterbox.w / static_cast<float>(viewWidth);
    const float sy = letterbox.h / static_cast<float>(viewHeight);
    return {source,
            {letterbox.x + static_cast<float>(source.x) * sx,
             letterbox.y + static_cast<float>(source.y) * sy, static_cast<float>(source.w) * sx,
             static_cast<float>(source.h) * sy}};
}
