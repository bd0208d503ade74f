#include "platform/render/sprite_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/motion.h"
#include "platform/render/sdl_pixels.h"
#include "platform/render/sprite.h"
#include "platform/render/texture_cache.h"
#include "platform/transform.h"

namespace {

void DrawInParts(SDL_Texture* texture, const TextureParts& parts, int x, int y) {
    const auto copy = [&](const TextureParts::Part& part, SDL_BlendMode blend) {
        const SDL_Rect src{part.x, part.y, part.w, part.h};
        const SDL_Rect dst{x + part.x, y + part.y, part.w, part.h};
        DrawList::Copy(texture, &src, dst, SdlPixels::kOpaqueWhite, blend);
    };
    for (const auto& part : parts.opaque) copy(part, SDL_BLENDMODE_NONE);
    for (const auto& part : parts.blended) copy(part, SDL_BLENDMODE_BLEND);
}
}  // namespace

void DrawTextureQuad(SDL_Texture* texture, Vector2 center, float width, float height,
                     float angleDegrees, bool flipX, bool flipY, Color tint) {
    const SDL_Color mod = SdlPixels::ColorOf(tint);
    int tw = 0;
    int th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const bool exact = std::lround(width) == tw && std::lround(height) == th;
    const bool straight = std::fabs(angleDegrees) < 0.01f && !flipX && !flipY;
    if (exact && straight) {
        const SDL_Rect dst{static_cast<int>(std::lround(center.x - static_cast<float>(tw) / 2)),
                           static_cast<int>(std::lround(center.y - static_cast<float>(th) / 2)), tw,
                           th};
        // Untinted, the opaque parts of a large sprite need no blending (SDL's software blend
        // costs several times a copy per pixel).
        const bool untinted = tint.r >= 1 && tint.g >= 1 && tint.b >= 1 && tint.a >= 1;
        if (const TextureParts* parts = untinted ? TextureCache::PartsOf(texture) : nullptr) {
            DrawInParts(texture, *parts, dst.x, dst.y);
            return;
        }
        DrawList::Copy(texture, nullptr, dst, mod);
        return;
    }
    const SDL_FRect dst{center.x - width / 2, center.y - height / 2, width, height};
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    DrawList::CopyRotated(texture, dst, angleDegrees, static_cast<SDL_RendererFlip>(flip), mod);
}

Vector2 SpriteRenderer::localSize() const {
    if (drawSize) return *drawSize;
    if (sprite == nullptr || !sprite->valid()) return {};
    return sprite->worldSize();
}

Vector3 SpriteRenderer::pivotOffset(Vector2 size) const {
    return {(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, 0};
}

Bounds SpriteRenderer::bounds() const {
    const Vector2 size = localSize();
    const Matrix4x4 m = transform().localToWorldMatrix();
    const Vector3 center = m.MultiplyPoint(pivotOffset(size));
    const Vector3 ax = m.MultiplyVector({size.x / 2, 0, 0});
    const Vector3 ay = m.MultiplyVector({0, size.y / 2, 0});
    return Bounds::FromExtents(
        center, {std::fabs(ax.x) + std::fabs(ay.x), std::fabs(ax.y) + std::fabs(ay.y),
                 std::fabs(ax.z) + std::fabs(ay.z)});
}

void SpriteRenderer::Draw(const Camera& camera) {
    const Vector2 size = localSize();
    // A faded-out sprite would still cost a full blend of its area.
    if (size.x <= 0 || size.y <= 0 || color.a <= 0) return;
    const Matrix4x4 m = transform().localToWorldMatrix();
    const Vector3 ax = m.MultiplyVector({1, 0, 0});
    const Vector3 ay = m.MultiplyVector({0, 1, 0});
    const Vector2 ppu = camera.pixelsPerUnit();
    const float width = std::hypot(ax.x, ax.y) * size.x * ppu.x;
    const float height = std::hypot(ay.x, ay.y) * size.y * ppu.y;
    const int w = static_cast<int>(std::lround(width));
    const int h = static_cast<int>(std::lround(height));
    if (w <= 0 || h <= 0) return;
    SDL_Texture* texture = texture_.For(Motion::Shown(sprite), w, h);
    if (texture == nullptr) return;
    // A mirrored transform (negative scale) shows the sprite flipped.
    const bool mirrored = ax.x * ay.y - ax.y * ay.x < 0;
    const Vector3 right = mirrored ? -ax : ax;
    const float angle = -std::atan2(right.y, right.x) * 180.0f / std::numbers::pi_v<float>;
    DrawTextureQuad(texture, camera.WorldToView(m.MultiplyPoint(pivotOffset(size))), width, height,
                    angle, flipX != mirrored, flipY, color);
}
