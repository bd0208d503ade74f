#pragma once

struct SDL_Renderer;

namespace Renderer {
// The display's SDL renderer (null while no display is open). The immediate-mode GUI pass
// draws through it after RenderFrame.
SDL_Renderer* Native();
// Draws one frame of the game view into the draw list: every enabled camera below the overlay
// depth in depth order (its clear, then its drawables on the layers of its mask), then the
// retained UI.
void RenderFrame();
// Draws the overlay cameras in depth order, over everything the frame drew before (after the GUI
// pass).
void RenderOverlay();
}  // namespace Renderer
