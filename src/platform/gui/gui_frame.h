#pragma once

#include <string_view>

struct ImDrawList;

// The GUI pass's hold on the immediate-mode state: it opens and closes each frame's drawing.
namespace GuiFrame {
// Resets colours, matrix, skin and groups; drawing goes to drawList (null draws nothing).
void Begin(ImDrawList* drawList);
// Closes the open groups and lets go of the pass's skin, which a scene's component may own.
void End();
// Forgets the pressed and focused controls and the typed text (a new run, or a test).
void Reset();
// Keyboard text for the focused text field; a backspace removes the last character.
void AddInputText(std::string_view utf8);
void AddBackspace();
}  // namespace GuiFrame
