#include "platform/ui/ui_image.h"

#include <SDL.h>

#include <cmath>

#include "platform/render/draw_list.h"
#include "platform/render/sdl_pixels.h"
#include "platform/render/sprite.h"

void UIImage::DrawUI(const Rect& box) {
    const float fill = type == Type::Filled ? Mathf::Clamp01(fillAmount) : 1.0f;
    if (fill <= 0 || box.width <= 0 || box.height <= 0) return;
    const Color c = tinted();
    const SDL_FRect dst{box.x, box.y, box.width * fill, box.height};
    const SDL_Color tint = SdlPixels::ColorOf(c);
    if (sprite == nullptr) {
        DrawList::FillRect(dst, tint);
        return;
    }
    const int w = static_cast<int>(std::lround(box.width));
    const int h = static_cast<int>(std::lround(box.height));
    SDL_Texture* texture = texture_.For(sprite, w, h);
    if (texture == nullptr) return;
    int tw = 0;
    int th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const SDL_Rect src{0, 0, static_cast<int>(std::lround(static_cast<float>(tw) * fill)), th};
    if (src.w <= 0) return;
    if (fill >= 1 && tw == w && th == h) {
        // Exact size: the plain copy path.
        const SDL_Rect exact{static_cast<int>(std::lround(box.x)),
                             static_cast<int>(std::lround(box.y)), w, h};
        DrawList::Copy(texture, nullptr, exact, tint);
        return;
    }
    DrawList::Copy(texture, &src, dst, tint);
}
