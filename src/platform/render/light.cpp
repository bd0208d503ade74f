#include "platform/render/light.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/renderer.h"
#include "platform/render/sdl_pixels.h"
#include "platform/render/texture_cache.h"
#include "platform/transform.h"

namespace {
constexpr int kGlowSize = 128;

float SmoothStep(float edge0, float edge1, float x) {
    const float t = Mathf::Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

// White with the glow's shape in its alpha, blended additively; alpha(u, v) for u, v in [0, 1].
template <class Shape>
SDL_Texture* MakeGlow(SDL_Renderer* renderer, int size, Shape shape) {
    std::vector<Uint32> pixels(static_cast<size_t>(size * size));
    SDL_PixelFormat* format = SDL_AllocFormat(SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
            const Uint8 alpha = SdlPixels::Channel(shape(u, v));
            const SDL_Color white = SdlPixels::kOpaqueWhite;
            pixels[static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)] =
                SDL_MapRGBA(format, white.r, white.g, white.b, alpha);
        }
    }
    SDL_FreeFormat(format);
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, size, size);
    if (texture == nullptr) return nullptr;
    SDL_UpdateTexture(texture, nullptr, pixels.data(), size * 4);
    DrawList::TextureChanged(texture);
    return texture;
}

float Disc(float u, float v) {
    const float fade = 1 - Mathf::Clamp01(std::hypot(u - 0.5f, v - 0.5f) * 2);
    return fade * fade;
}

// The apex at the top middle; at depth v the cone is v wide each side of the middle.
float Cone(float u, float v) {
    const float across = std::fabs(u - 0.5f) * 2 / std::max(v, 1e-3f);
    const float along = std::pow(1 - v, 1.5f) * SmoothStep(0, 0.06f, v);
    return along * (1 - SmoothStep(0.55f, 1, across));
}

// Made on first use per display. Discs are made at the size they are drawn (a scene's bulbs
// share a few sizes), so they take the software renderer's plain copy, several times cheaper
// than a scaled one; the cone, drawn turned and stretched anyway, is made once.
struct GlowTextures {
    std::map<int, SDL_Texture*> discs;
    SDL_Texture* cone = nullptr;
    uint64_t generation = ~0ull;

    void Refresh() {
        if (generation == TextureCache::generation()) return;
        // Textures of a closed display are already gone with it.
        generation = TextureCache::generation();
        discs.clear();
        cone = nullptr;
    }
    SDL_Texture* DiscOf(SDL_Renderer* renderer, int size) {
        auto [at, added] = discs.try_emplace(size, nullptr);
        if (added) at->second = MakeGlow(renderer, size, Disc);
        return at->second;
    }
    SDL_Texture* ConeOf(SDL_Renderer* renderer) {
        if (cone == nullptr) cone = MakeGlow(renderer, kGlowSize, Cone);
        return cone;
    }
};

GlowTextures& Glows() {
    static GlowTextures glows;
    return glows;
}
}  // namespace

void Light::Draw(const Camera& camera) {
    if (intensity <= 0 || range <= 0) return;
    SDL_Renderer* renderer = Renderer::Native();
    GlowTextures& glows = Glows();
    glows.Refresh();
    const SDL_Color tint{SdlPixels::Channel(color.r), SdlPixels::Channel(color.g),
                         SdlPixels::Channel(color.b), SdlPixels::Channel(intensity)};
    const Vector2 ppu = camera.pixelsPerUnit();
    const Vector3 at = transform().position();
    if (type == LightType::Point) {
        const int size = static_cast<int>(std::lround(2 * range * ppu.y));
        if (size < 2) return;
        SDL_Texture* disc = glows.DiscOf(renderer, size);
        if (disc == nullptr) return;
        const Vector2 centre = camera.WorldToView(at);
        const SDL_Rect box{static_cast<int>(std::lround(centre.x - static_cast<float>(size) / 2)),
                           static_cast<int>(std::lround(centre.y - static_cast<float>(size) / 2)),
                           size, size};
        DrawList::Copy(disc, nullptr, box, tint, SDL_BLENDMODE_ADD);
        return;
    }
    SDL_Texture* cone = glows.ConeOf(renderer);
    if (cone == nullptr) return;
    const Vector3 down = transform().localToWorldMatrix().MultiplyVector({0, -1, 0});
    const float length = std::hypot(down.x, down.y);
    if (length <= 0) return;
    const Vector3 direction{down.x / length, down.y / length, 0};
    const float halfAngle =
        std::clamp(spotAngle, 1.0f, 179.0f) / 2 * std::numbers::pi_v<float> / 180;
    const float width = 2 * range * std::tan(halfAngle) * ppu.x;
    // The quad's right-hand side, across the cone.
    const Vector3 right{-direction.y, direction.x, 0};
    const float angle = -std::atan2(right.y, right.x) * 180.0f / std::numbers::pi_v<float>;
    const Vector2 centre = camera.WorldToView(at + direction * (range / 2));
    const float height = range * ppu.y;
    DrawList::CopyRotated(cone, {centre.x - width / 2, centre.y - height / 2, width, height}, angle,
                          SDL_FLIP_NONE, tint, SDL_BLENDMODE_ADD);
}
