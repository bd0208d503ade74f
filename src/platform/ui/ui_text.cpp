#include "platform/ui/ui_text.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/render/sprite_renderer.h"
#include "platform/screen.h"

void UIText::DrawUI(const Rect& box) {
    if (text.empty() || fontSize <= 0) return;
    const Vector2 at = AnchorFraction(alignment);
    look_.text = text;
    look_.style = style;
    // The font follows the game area's scale, as the box does.
    look_.pointSize = std::max(
        1, static_cast<int>(std::lround(static_cast<float>(fontSize) * Screen::gameArea().scale)));
    const Color c = tinted();
    look_.color = {c.r, c.g, c.b, 1};
    look_.alignment = at.x == 0 ? TextAlignment::Left
                                : (at.x == 1 ? TextAlignment::Right : TextAlignment::Center);
    look_.richText = richText;
    look_.outlinePixels = outline ? std::max(1, look_.pointSize / 16) : 0;
    look_.outlineColor = outlineColor;
    look_.wrapWidth = wrap ? static_cast<int>(box.width) : 0;
    SDL_Texture* texture = texture_.Get(look_);
    if (texture == nullptr) return;
    const float scale = texture_.scaleToWanted();
    const float w = static_cast<float>(texture_.width()) * scale;
    const float h = static_cast<float>(texture_.height()) * scale;
    const float margin = static_cast<float>(texture_.margin()) * scale;
    // The text block (without margins) keeps to the chosen point of the box.
    const float blockX = box.x + (box.width - (w - 2 * margin)) * at.x;
    const float blockY = box.y + (box.height - (h - 2 * margin)) * at.y;
    DrawTextureQuad(texture, {blockX - margin + w / 2, blockY - margin + h / 2}, w, h, 0, false,
                    false, {1, 1, 1, c.a});
}
