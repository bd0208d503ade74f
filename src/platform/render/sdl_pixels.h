#pragma once

#include <SDL.h>

#include <cmath>
#include <cstddef>

#include "platform/math_types.h"

// Colours and pixels as SDL takes them: each colour channel of 0 to 1 as its byte, rounded;
// surfaces of 32-bit ARGB pixels, alpha in the top byte.
namespace SdlPixels {

inline constexpr float kChannelMax = 255;
inline constexpr Uint32 kByteMask = 0xff;
inline constexpr int kAlphaShift = 24;
inline constexpr SDL_Color kOpaqueWhite{255, 255, 255, 255};
inline constexpr SDL_Color kOpaqueBlack{0, 0, 0, 255};

inline Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * kChannelMax));
}
inline SDL_Color ColorOf(const Color& c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

// Row y of a 32-bit surface.
inline Uint32* Row(SDL_Surface& surface, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface.pixels) +
                                     static_cast<ptrdiff_t>(y) * surface.pitch);
}
inline const Uint32* Row(const SDL_Surface& surface, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) +
                                           static_cast<ptrdiff_t>(y) * surface.pitch);
}

}  // namespace SdlPixels
