#include "platform/render/turned_copies.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/renderer.h"
#include "platform/render/sdl_pixels.h"

namespace {
// Frames a picture is kept without being asked for: longer than a resting wheel's light takes to
// come round again.
constexpr uint64_t kKeptFrames = 600;
constexpr uint64_t kSweepEvery = 60;
// Pictures made in one frame: a wheel coming to rest takes them up over a few frames instead of
// halting one.
constexpr int kMadePerFrame = 16;
// Degrees below which a quad is drawn straight (as DrawTextureQuad takes it).
constexpr double kStraight = 0.01;

struct Key {
    const SDL_Texture* texture;
    uint64_t version;
    std::array<float, 4> target;
    double angle;
    int flip;
    bool operator==(const Key&) const = default;
};

struct KeyHash {
    // An odd multiplier spreads each value over the bits of the last.
    static constexpr size_t kStep = 1000003;
    size_t operator()(const Key& k) const {
        size_t h = std::hash<const void*>{}(k.texture);
        const auto mix = [&h](size_t v) { h = h * kStep ^ v; };
        mix(std::hash<uint64_t>{}(k.version));
        for (const float v : k.target) mix(std::hash<float>{}(v));
        mix(std::hash<double>{}(k.angle));
        mix(std::hash<int>{}(k.flip));
        return h;
    }
};

struct Entry {
    TurnedCopies::Upright upright;
    uint64_t lastAsked;
};

struct State {
    std::unordered_map<Key, Entry, KeyHash> kept;
    // The quads asked for in this frame and the last.
    std::unordered_set<Key, KeyHash> asked, askedBefore;
    int madeThisFrame = 0;
    uint64_t frame = 0;
};

State& S() {
    static auto* state = new State;
    return *state;
}

void Drop(SDL_Texture* upright) {
    DrawList::TextureGone(upright);
    SDL_DestroyTexture(upright);
}

constexpr int kRedShift = 16;
constexpr int kGreenShift = 8;

// Premultiplied, so that a transparent texel next to a coloured one does not darken the blend.
struct Sum {
    float a = 0, r = 0, g = 0, b = 0;
    void Add(uint32_t argb, float weight) {
        using SdlPixels::kByteMask;
        const float alpha = static_cast<float>(argb >> SdlPixels::kAlphaShift) * weight;
        a += alpha;
        r += static_cast<float>((argb >> kRedShift) & kByteMask) * alpha;
        g += static_cast<float>((argb >> kGreenShift) & kByteMask) * alpha;
        b += static_cast<float>(argb & kByteMask) * alpha;
    }
    uint32_t Argb() const {
        if (a <= 0) return 0;
        const auto channel = [](float v) -> uint32_t {
            return SdlPixels::Channel(v / SdlPixels::kChannelMax);
        };
        return channel(a) << SdlPixels::kAlphaShift | channel(r / a) << kRedShift |
               channel(g / a) << kGreenShift | channel(b / a);
    }
};

// The texture turned as the quad shows it, sampled between texels, over the whole pixels the quad
// may touch.
std::optional<TurnedCopies::Upright> Make(SDL_Texture* texture, const SDL_FRect& target,
                                          double angleDegrees, SDL_RendererFlip flip) {
    SDL_Renderer* renderer = Renderer::Native();
    int tw = 0;
    int th = 0;
    if (renderer == nullptr || SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0 ||
        tw <= 0 || th <= 0 || target.w <= 0 || target.h <= 0)
        return std::nullopt;
    const std::vector<uint32_t> source = DrawList::ReadPixels(texture, tw, th);
    if (source.empty()) return std::nullopt;
    const double radians = angleDegrees * std::numbers::pi / 180;
    const auto cs = static_cast<float>(std::cos(radians));
    const auto sn = static_cast<float>(std::sin(radians));
    const float cx = target.x + target.w / 2;
    const float cy = target.y + target.h / 2;
    const float ex = (std::fabs(cs) * target.w + std::fabs(sn) * target.h) / 2;
    const float ey = (std::fabs(sn) * target.w + std::fabs(cs) * target.h) / 2;
    // A pixel more each way for the sampling's spread.
    const int x0 = static_cast<int>(std::floor(cx - ex)) - 1;
    const int y0 = static_cast<int>(std::floor(cy - ey)) - 1;
    const int w = static_cast<int>(std::ceil(cx + ex)) + 1 - x0;
    const int h = static_cast<int>(std::ceil(cy + ey)) + 1 - y0;
    const float toU = static_cast<float>(tw) / target.w;
    const float toV = static_cast<float>(th) / target.h;
    const auto texel = [&](int u, int v) -> uint32_t {
        if (u < 0 || v < 0 || u >= tw || v >= th) return 0;
        if ((flip & SDL_FLIP_HORIZONTAL) != 0) u = tw - 1 - u;
        if ((flip & SDL_FLIP_VERTICAL) != 0) v = th - 1 - v;
        return source[static_cast<size_t>(v) * static_cast<size_t>(tw) + static_cast<size_t>(u)];
    };
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The pixel's centre, turned back into the quad (clockwise on screen, y down).
            const float dx = static_cast<float>(x0 + x) + 0.5f - cx;
            const float dy = static_cast<float>(y0 + y) + 0.5f - cy;
            const float u = (dx * cs + dy * sn + target.w / 2) * toU - 0.5f;
            const float v = (-dx * sn + dy * cs + target.h / 2) * toV - 0.5f;
            const float fu = std::floor(u);
            const float fv = std::floor(v);
            const auto iu = static_cast<int>(fu);
            const auto iv = static_cast<int>(fv);
            const float au = u - fu;
            const float av = v - fv;
            Sum sum;
            sum.Add(texel(iu, iv), (1 - au) * (1 - av));
            sum.Add(texel(iu + 1, iv), au * (1 - av));
            sum.Add(texel(iu, iv + 1), (1 - au) * av);
            sum.Add(texel(iu + 1, iv + 1), au * av);
            pixels[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
                sum.Argb();
        }
    }
    SDL_Texture* upright =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (upright == nullptr) return std::nullopt;
    SDL_UpdateTexture(upright, nullptr, pixels.data(), w * 4);
    SDL_SetTextureScaleMode(upright, SDL_ScaleModeNearest);
    DrawList::TextureChanged(upright);
    return TurnedCopies::Upright{upright, {x0, y0, w, h}};
}
}  // namespace

std::optional<TurnedCopies::Upright> TurnedCopies::For(SDL_Texture* texture, uint64_t version,
                                                       const SDL_FRect& target, double angleDegrees,
                                                       SDL_RendererFlip flip) {
    if (std::fabs(std::remainder(angleDegrees, 360.0)) < kStraight) return std::nullopt;
    State& s = S();
    const Key key{texture,
                  version,
                  {target.x, target.y, target.w, target.h},
                  angleDegrees,
                  static_cast<int>(flip)};
    s.asked.insert(key);
    if (const auto found = s.kept.find(key); found != s.kept.end()) {
        found->second.lastAsked = s.frame;
        return found->second.upright;
    }
    if (!s.askedBefore.contains(key) || s.madeThisFrame >= kMadePerFrame) return std::nullopt;
    ++s.madeThisFrame;
    const std::optional<Upright> made = Make(texture, target, angleDegrees, flip);
    if (made) s.kept.emplace(key, Entry{*made, s.frame});
    return made;
}

void TurnedCopies::EndFrame() {
    State& s = S();
    std::swap(s.asked, s.askedBefore);
    s.asked.clear();
    s.madeThisFrame = 0;
    ++s.frame;
    if (s.frame % kSweepEvery != 0) return;
    std::vector<SDL_Texture*> gone;
    std::erase_if(s.kept, [&](const auto& kept) {
        if (s.frame - kept.second.lastAsked <= kKeptFrames) return false;
        gone.push_back(kept.second.upright.texture);
        return true;
    });
    for (SDL_Texture* upright : gone) Drop(upright);
}

void TurnedCopies::Forget(SDL_Texture* texture) {
    State& s = S();
    std::vector<SDL_Texture*> gone;
    std::erase_if(s.kept, [&](const auto& kept) {
        if (kept.first.texture != texture) return false;
        gone.push_back(kept.second.upright.texture);
        return true;
    });
    for (SDL_Texture* upright : gone) Drop(upright);
}

void TurnedCopies::Clear() {
    State& s = S();
    std::vector<SDL_Texture*> gone;
    gone.reserve(s.kept.size());
    for (const auto& [key, entry] : s.kept) gone.push_back(entry.upright.texture);
    s.kept.clear();
    s.asked.clear();
    s.askedBefore.clear();
    for (SDL_Texture* upright : gone) Drop(upright);
}

long TurnedCopies::count() {
    return static_cast<long>(S().kept.size());
}
