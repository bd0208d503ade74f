#pragma once

struct ImFont;

// DejaVu Sans, plain and bold, baked at a few sizes; any other size draws the nearest larger
// bake scaled down (or the largest scaled up), which stays sharp.
namespace GuiFonts {
// Adds the fonts to the current ImGui context's atlas; false (with ImGui's own font in their
// place) when the font files are missing.
bool Load();
ImFont* Nearest(float pixels, bool bold);
}  // namespace GuiFonts
