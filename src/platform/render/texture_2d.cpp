/*
 * Holds an image in memory together with a chain of smaller copies and their SDL textures, which
 * are made on demand. After writing pixels a caller runs Apply, which discards what was derived
 * from them; to draw, it picks a level with LevelFor and gets the texture from Native, which takes
 * its pixels from LevelPixels. Each smaller level is averaged from the full image and not from the
 * level before it, so errors do not build up along the chain. Textures count only for the
 * TextureCache generation they were made in.
 */
#include "platform/render/texture_2d.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>

#include "platform/render/draw_list.h"
#include "platform/render/renderer.h"
#include "platform/render/sdl_pixels.h"
#include "platform/render/sprite.h"
#include "platform/render/texture_cache.h"

namespace {
using Premultiplied = std::array<float, 4>;  // a, r, g, b, colour times alpha

// Alpha becomes 0 to 1, while colours stay on the 0 to 255 scale, multiplied by alpha.
Premultiplied Unpack(uint32_t argb) {
    using SdlPixels::kByteMask;
    const float a = static_cast<float>(argb >> SdlPixels::kAlphaShift) / 255.0f;
    return {a, static_cast<float>((argb >> 16) & kByteMask) * a,
            static_cast<float>((argb >> 8) & kByteMask) * a,
            static_cast<float>(argb & kByteMask) * a};
}

uint32_t Pack(const Premultiplied& p) {
    const float a = std::clamp(p[0], 0.0f, 1.0f);
    // Without any alpha there is no colour to recover, and dividing by it below would fail.
    if (a <= 0) return 0;
    const auto channel = [a](float v) {
        return static_cast<uint32_t>(
            std::clamp(std::lround(v / a), 0L, static_cast<long>(SdlPixels::kByteMask)));
    };
    return static_cast<uint32_t>(std::lround(a * SdlPixels::kChannelMax))
               << SdlPixels::kAlphaShift |
           channel(p[1]) << 16 | channel(p[2]) << 8 | channel(p[3]);
}

// The source cells one destination cell covers when n cells shrink to m, with the share of each.
struct Span {
    int first;
    std::vector<float> weights;
};

// Shrinking 5 cells to 2 gives a step of 2.5: the first span starts at 0 with weights 0.4, 0.4,
// 0.2 and the second at 2 with 0.2, 0.4, 0.4. The middle cell is shared, and each span's weights
// add up to 1, so brightness is kept.
std::vector<Span> Spans(int n, int m) {
    const double step = static_cast<double>(n) / m;
    std::vector<Span> spans(static_cast<size_t>(m));
    for (int i = 0; i < m; ++i) {
        const double lo = i * step;
        const double hi = (i + 1) * step;
        Span& span = spans[static_cast<size_t>(i)];
        span.first = static_cast<int>(lo);
        // The test against n guards the last span, where rounding may put hi just past the end.
        for (int j = span.first; j < n && j < hi; ++j) {
            const double cover = std::min(hi, j + 1.0) - std::max(lo, static_cast<double>(j));
            span.weights.push_back(static_cast<float>(cover / step));
        }
    }
    return spans;
}

// Averages by area, in premultiplied alpha so that transparent texels add no dark fringe.
std::vector<uint32_t> Shrink(const std::vector<uint32_t>& source, int w, int h, int m, int n) {
    std::vector<Premultiplied> wide(source.size());
    std::transform(source.begin(), source.end(), wide.begin(), Unpack);
    const auto across = Spans(w, m);
    const auto down = Spans(h, n);
    // Already m wide but still h tall.
    std::vector<Premultiplied> rows(static_cast<size_t>(m) * h, Premultiplied{});
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < m; ++x) {
            Premultiplied& out = rows[static_cast<size_t>(y) * m + x];
            const Span& span = across[static_cast<size_t>(x)];
            for (size_t k = 0; k < span.weights.size(); ++k) {
                const Premultiplied& in = wide[static_cast<size_t>(y) * w + span.first + k];
                for (int c = 0; c < 4; ++c) out[c] += in[c] * span.weights[k];
            }
        }
    }
    std::vector<uint32_t> result(static_cast<size_t>(m) * n);
    for (int y = 0; y < n; ++y) {
        const Span& span = down[static_cast<size_t>(y)];
        for (int x = 0; x < m; ++x) {
            Premultiplied sum{};
            for (size_t k = 0; k < span.weights.size(); ++k) {
                const Premultiplied& in = rows[(span.first + k) * m + x];
                for (int c = 0; c < 4; ++c) sum[c] += in[c] * span.weights[k];
            }
            result[static_cast<size_t>(y) * m + x] = Pack(sum);
        }
    }
    return result;
}
}  // namespace

Texture2D::Texture2D(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(static_cast<size_t>(width_) * height_, 0) {
    // Only the sizes are fixed here; pixels come later. A width of 256 gives 256, 215, 181, 152,
    // 128 and so on. A side that reaches 1 stays there while the other goes on shrinking, so the
    // loop ends at 1 by 1.
    for (int k = 0;; ++k) {
        const double scale = std::exp2(-static_cast<double>(k) / kLevelsPerOctave);
        const int w = std::max(1, static_cast<int>(std::lround(width_ * scale)));
        const int h = std::max(1, static_cast<int>(std::lround(height_ * scale)));
        levels_.push_back({w, h, {}});
        if (w == 1 && h == 1) break;
    }
    // Level 0 lives in pixels_; its own pixel vector stays empty.
    levels_[0].made = true;
}

Texture2D::Texture2D(const SDL_Surface& image) : Texture2D(image.w, image.h) {
    // Copied row by row because a surface's rows may be padded beyond its width.
    for (int y = 0; y < height_; ++y) {
        const uint32_t* from = SdlPixels::Row(image, y);
        std::copy(from, from + width_, row(y));
    }
}

Texture2D* Texture2D::OfSprite(const Sprite& sprite) {
    static auto* pictures = new std::map<const Sprite*, std::unique_ptr<Texture2D>>;
    auto found = pictures->find(&sprite);
    if (found == pictures->end()) {
        std::unique_ptr<Texture2D> picture;
        const Vector2 size = sprite.pixelSize();
        if (SDL_Surface* image = TextureCache::RasterImage(sprite, static_cast<int>(size.x),
                                                           static_cast<int>(size.y))) {
            picture = std::make_unique<Texture2D>(*image);
            SDL_FreeSurface(image);
        }
        // A sprite that gives no image is stored as null, so it is not tried again. The map owns
        // the picture; callers must not delete it.
        found = pictures->emplace(&sprite, std::move(picture)).first;
    }
    return found->second.get();
}

Texture2D::~Texture2D() {
    ReleaseNative();
}

void Texture2D::ReleaseNative() {
    // Closing the display frees every device texture with the renderer (and moves the texture
    // cache to a new generation), so only textures of the current one are ours to free.
    const bool current = generation_ == TextureCache::generation() && Renderer::Native() != nullptr;
    for (Level& level : levels_) {
        if (level.native != nullptr && current) {
            DrawList::TextureGone(level.native);
            SDL_DestroyTexture(level.native);
        }
        // Cleared even when the texture was not ours to free, so no stale pointer is left.
        level.native = nullptr;
    }
}

void Texture2D::Apply() {
    ReleaseNative();
    // Starts at 1 because level 0 is the source the others are made from. References from
    // LevelPixels to smaller levels lose their contents here.
    for (size_t k = 1; k < levels_.size(); ++k) {
        levels_[k].pixels.clear();
        levels_[k].made = false;
    }
}

int Texture2D::LevelFor(float texelsPerPixel) const {
    // Written as a negation so that NaN also gives level 0.
    if (!(texelsPerPixel > 1)) return 0;
    // For 3 texels per pixel, log2 is 1.58, times 4 is 6.34, so level 6; its scale of 0.354 leaves
    // 1.06 texels per pixel.
    const auto k = static_cast<int>(std::lround(std::log2(texelsPerPixel) * kLevelsPerOctave));
    return std::clamp(k, 0, levelCount() - 1);
}

// The index is not checked here, so it must lie within levelCount.
const std::vector<uint32_t>& Texture2D::LevelPixels(int index) {
    if (index == 0) return pixels_;
    Level& level = levels_[static_cast<size_t>(index)];
    if (!level.made) {
        level.pixels = Shrink(pixels_, width_, height_, level.width, level.height);
        level.made = true;
    }
    return level.pixels;
}

SDL_Texture* Texture2D::Native(int index) {
    SDL_Renderer* renderer = Renderer::Native();
    if (renderer == nullptr || index < 0 || index >= levelCount()) return nullptr;
    if (generation_ != TextureCache::generation()) {
        // Only forgotten, not destroyed: these textures went with their renderer. The pixels in
        // memory stay valid and are uploaded again.
        for (Level& level : levels_) level.native = nullptr;
        generation_ = TextureCache::generation();
    }
    Level& level = levels_[static_cast<size_t>(index)];
    if (level.native == nullptr) {
        const auto& pixels = LevelPixels(index);
        level.native = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STATIC, level.width, level.height);
        // The handle stays null, so the next call tries again.
        if (level.native == nullptr) return nullptr;
        // Rows are packed without padding, four bytes to a pixel.
        SDL_UpdateTexture(level.native, nullptr, pixels.data(), level.width * 4);
        DrawList::TextureChanged(level.native);
    }
    return level.native;
}
