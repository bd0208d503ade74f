#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

// The frame's drawing, recorded as commands and sent to the display's renderer once the frame
// is complete (Submit), and only when it differs from the last frame sent: a view at rest costs
// no drawing, no upload and no present. The cameras, the retained UI and the GUI pass all draw
// through here, never through the SDL renderer directly. A frame is drawn whole from its
// commands, so equal commands over the same texture pixels give equal pixels. A command keeps
// its texture's version, so whoever makes a texture or changes its pixels calls TextureChanged
// (and TextureGone before destroying it). Commands that fall wholly outside the clip (or the
// view) draw nothing and are dropped, so what moves off screen never costs a frame.
namespace DrawList {
void Clear(SDL_Color color);
// Null: no clipping.
void SetClip(const SDL_Rect* clip);
void FillRect(const SDL_Rect& rect, SDL_Color color, SDL_BlendMode blend);
void FillRect(const SDL_FRect& rect, SDL_Color color);
// The texture modulated by tint (its colour and alpha mods) in the given blend mode.
void Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_Rect& target, SDL_Color tint,
          SDL_BlendMode blend = SDL_BLENDMODE_BLEND);
void Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target, SDL_Color tint);
void CopyRotated(SDL_Texture* texture, const SDL_FRect& target, double angleDegrees,
                 SDL_RendererFlip flip, SDL_Color tint, SDL_BlendMode blend = SDL_BLENDMODE_BLEND);
// Triangles, blended; a texture is drawn unmodulated.
void Geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
              int indexCount);

void TextureChanged(SDL_Texture* texture);
// The texture's own pixels at its size (straight ARGB8888, rows top-down), read through a scratch
// target it is copied into unblended; empty without a renderer that can.
std::vector<uint32_t> ReadPixels(SDL_Texture* texture, int width, int height);
void TextureGone(SDL_Texture* texture);

// Draws the frame recorded since the last Submit when it differs from the last one drawn (or
// when Invalidate asked for it); a frame that recorded nothing keeps the view as it is. True
// when it drew.
bool Submit();
// Frames drawn so far: a holder of the view presents it again when this moves.
uint64_t drawnFrames();
// The rectangles the last frame drawn was drawn in; none when it was drawn whole.
const std::optional<std::vector<SDL_Rect>>& lastDamage();
// Forgets the frame being recorded and the last one drawn, so the next frame is drawn whole
// (a new display, render targets lost, a benchmark of the drawing itself).
void Reset();
// Reset, and forgets the textures too (their renderer is gone).
void Forget();
}  // namespace DrawList
