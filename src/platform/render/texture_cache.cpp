#include "platform/render/texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>

#include "platform/debug.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"

namespace {
constexpr int kMaxSide = 4096;

struct CacheState {
    std::map<std::tuple<const Sprite*, int, int>, SDL_Texture*> textures;
    uint64_t generation = 1;
    long rasters = 0;
};

CacheState& S() {
    static auto* state = new CacheState;
    return *state;
}

SDL_Surface* Raster(const Sprite& sprite, int width, int height) {
    if (!sprite.isSvg()) return IMG_Load(sprite.fullPath().c_str());
    SDL_RWops* rw =
        SDL_RWFromConstMem(sprite.svgText().data(), static_cast<int>(sprite.svgText().size()));
    // This loader leaves the stream open.
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    return surface;
}

SDL_Texture* Make(const Sprite& sprite, int width, int height) {
    SDL_Renderer* renderer = Renderer::Native();
    if (renderer == nullptr) return nullptr;
    SDL_Surface* raw = Raster(sprite, width, height);
    if (raw == nullptr) return nullptr;
    // One pixel layout for every texture: the software renderer's fast blend path.
    SDL_Surface* image = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (image == nullptr) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, image);
    SDL_FreeSurface(image);
    if (texture != nullptr) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    ++S().rasters;
    return texture;
}
}  // namespace

SDL_Texture* TextureCache::Get(const Sprite& sprite, int width, int height) {
    if (!sprite.valid()) return nullptr;
    if (!sprite.isSvg()) width = height = 0;
    width = std::clamp(width, 0, kMaxSide);
    height = std::clamp(height, 0, kMaxSide);
    auto& textures = S().textures;
    const auto key = std::make_tuple(&sprite, width, height);
    if (auto it = textures.find(key); it != textures.end()) return it->second;
    SDL_Texture* texture = Make(sprite, width, height);
    if (texture == nullptr && Renderer::Native() != nullptr) {
        Debug::LogError("Sprite: cannot raster " + sprite.fullPath() + " at " +
                        std::to_string(width) + "x" + std::to_string(height) + ": " +
                        SDL_GetError());
    }
    // A failed raster is remembered too, so it is not retried (or logged) every frame.
    if (Renderer::Native() != nullptr) textures.emplace(key, texture);
    return texture;
}

void TextureCache::Clear() {
    for (auto& [key, texture] : S().textures) {
        if (texture != nullptr) SDL_DestroyTexture(texture);
    }
    S().textures.clear();
    ++S().generation;
}

uint64_t TextureCache::generation() {
    return S().generation;
}

long TextureCache::rasterCount() {
    return S().rasters;
}

SDL_Texture* SpriteTexture::For(const Sprite* sprite, int width, int height) {
    if (sprite == nullptr || !sprite->valid() || width <= 0 || height <= 0) return nullptr;
    const bool stale = sprite != sprite_ || generation_ != TextureCache::generation();
    if (!stale && texture_ != nullptr && width == width_ && height == height_) return texture_;
    if (width == wantWidth_ && height == wantHeight_) {
        ++steady_;
    } else {
        wantWidth_ = width;
        wantHeight_ = height;
        steady_ = 1;
    }
    if (stale || texture_ == nullptr || steady_ >= kSteadyFrames) {
        texture_ = TextureCache::Get(*sprite, width, height);
        sprite_ = sprite;
        width_ = width;
        height_ = height;
        generation_ = TextureCache::generation();
    }
    return texture_;
}
