#pragma once

#include <string_view>

struct SDL_Renderer;

// The immediate-mode GUI pass over Dear ImGui, drawn through the display's SDL renderer after
// the scene. Each frame: BeginFrame, then every component's OnGUI, then EndFrame. Input comes
// from the Input state (the pointer, converted to the GUI's top-left origin), so a window and a
// headless run behave alike. Without Init the pass draws nothing, but Gui controls still answer
// the pointer.
namespace GuiPass {
// Creates the ImGui context, its SDL_Renderer backend and the font atlas. Picture textures come
// from the display's texture cache, so renderer should be the display's. False when the
// backend cannot start.
bool Init(SDL_Renderer* renderer);
void Shutdown();
bool isReady();

void BeginFrame();
void EndFrame();

// Keyboard text for the focused Gui::TextField (the window's text-input events, or a script).
void AddInputText(std::string_view utf8);
void Backspace();
}  // namespace GuiPass
