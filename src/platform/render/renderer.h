#pragma once

struct SDL_Renderer;

namespace Renderer {
// The display's SDL renderer (null while no display is open). The immediate-mode GUI pass
// draws through it after RenderFrame.
SDL_Renderer* Native();
// Draws one frame of the game view into the draw list: every enabled camera in depth order (its
// clear, then its drawables on the layers of its mask), then the retained UI.
void RenderFrame();
}  // namespace Renderer
