#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

// Upright pictures of turned quads that stay put: a resting wheel's slices, pegs and labels. Copied
// at their own size onto whole pixels, they draw as a plain copy does, the same inside any clip,
// where a turned copy is turned again at every drawing, whole however few of its pixels are wanted
// (the software renderer's way). A picture is made for a quad asked for in two frames running, so
// a turning wheel makes none, and is kept while it is asked for: the lights of a resting wheel take
// their turns over a few seconds. Pictures not asked for in a while are let go.
namespace TurnedCopies {
struct Upright {
    SDL_Texture* texture;
    // Where it is copied, at its own size.
    SDL_Rect at;
};

// The upright picture of `texture` (pixels of `version`) drawn at `target` turned clockwise by
// `angleDegrees` about its centre; none while the quad is new, and none for one not turned (a
// mirrored copy is drawn in one pass).
std::optional<Upright> For(SDL_Texture* texture, uint64_t version, const SDL_FRect& target,
                           double angleDegrees, SDL_RendererFlip flip);
// At the end of each recorded frame.
void EndFrame();
// The pictures made of a texture that goes.
void Forget(SDL_Texture* texture);
// Every picture, before their renderer goes.
void Clear();
// Pictures kept (for tests).
long count();
}  // namespace TurnedCopies
