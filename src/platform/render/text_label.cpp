/*
 * Draws a string as one textured quad placed by the object's transform. Draw measures how many
 * pixels a line covers through the camera, describes the wanted picture in look_, and takes a
 * texture for it from the raster kept for that camera. It then places the quad so that the anchor
 * point of the text block lands on the object's position.
 */
#include "platform/render/text_label.h"

#include <cmath>
#include <numbers>

#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/transform.h"

Vector2 AnchorFraction(TextAnchor anchor) {
    // Three anchors to a row: upper, middle, lower.
    const int index = static_cast<int>(anchor);
    // MiddleRight is 5: column 2 and row 1, so {1, 0.5}.
    const int column = index % 3;
    const int row = index / 3;
    return {static_cast<float>(column) * 0.5f, static_cast<float>(row) * 0.5f};
}

const TextTexture& TextLabel::texture() const {
    static const TextTexture none;
    return textures_.empty() ? none : *textures_.front().second;
}

TextTexture& TextLabel::TextureFor(const Camera& camera) {
    for (auto& [drawnBy, texture] : textures_) {
        if (drawnBy == &camera) return *texture;
    }
    // Held by pointer, so references to a raster stay good when the vector grows.
    return *textures_.emplace_back(&camera, std::make_unique<TextTexture>()).second;
}

void TextLabel::Draw(const Camera& camera) {
    if (text.empty() || color.a <= 0) return;
    const Matrix4x4 m = transform().localToWorldMatrix();
    const Vector3 ax = m.MultiplyVector({1, 0, 0});
    const Vector3 ay = m.MultiplyVector({0, 1, 0});
    // The length of the transformed y axis ignores rotation: fontSize 0.5 at scale 2 and 32 pixels
    // per unit gives 32.
    const float linePixels = fontSize * std::hypot(ay.x, ay.y) * camera.pixelsPerUnit().y;
    if (linePixels < 1) return;
    // Assigning into the kept look reuses its buffer: no allocation for steady text.
    look_.text = text;
    look_.style = style;
    look_.pointSize = TextRaster::PointSizeForLineHeight(style, linePixels);
    look_.color = {color.r, color.g, color.b, 1};
    look_.alignment = alignment;
    look_.richText = richText;
    look_.outlinePixels =
        outline ? std::max(1, static_cast<int>(std::lround(outlineWidth * linePixels))) : 0;
    look_.outlineColor = outlineColor;
    TextTexture& raster = TextureFor(camera);
    SDL_Texture* texture = raster.Get(look_);
    if (texture == nullptr) return;

    const float scale = raster.scaleToWanted();
    const float width = static_cast<float>(raster.width()) * scale;
    const float height = static_cast<float>(raster.height()) * scale;
    const float margin = static_cast<float>(raster.margin()) * scale;
    // Margins are left out below, so an outline or glow does not shift the text: width 104 with
    // margin 2 offsets an UpperLeft label by 50.
    const Vector2 anchorAt = AnchorFraction(anchor);
    // From the anchor to the texture's centre, in unrotated view pixels (y down).
    const float ox = (0.5f - anchorAt.x) * (width - 2 * margin);
    const float oy = (0.5f - anchorAt.y) * (height - 2 * margin);
    const bool mirrored = ax.x * ay.y - ax.y * ay.x < 0;
    const Vector3 right = mirrored ? -ax : ax;
    // Negated because world y points up and view y down.
    const float radians = -std::atan2(right.y, right.x);
    const float cs = std::cos(radians);
    const float sn = std::sin(radians);
    const Vector2 at = camera.WorldToView(m.GetPosition());
    const Vector2 centre{at.x + ox * cs - oy * sn, at.y + ox * sn + oy * cs};
    DrawTextureQuad(texture, centre, width, height, radians * 180.0f / std::numbers::pi_v<float>,
                    mirrored, false, {1, 1, 1, color.a});
}
