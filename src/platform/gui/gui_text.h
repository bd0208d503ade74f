#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/gui_style.h"
#include "platform/render/rich_text.h"

struct ImDrawList;

struct TextPiece {
    std::string text;
    Color color;
    float x = 0;  // from the line's left edge
};

struct TextLine {
    std::vector<TextPiece> pieces;
    float width = 0;
};

using MeasureText = std::function<float(std::string_view)>;

// Breaks coloured runs into lines at newlines and, when wrapWidth > 0, between words so no line
// is wider than wrapWidth (a single longer word keeps its own line).
std::vector<TextLine> LayoutText(const std::vector<TextRun>& runs, float wrapWidth,
                                 const MeasureText& measure);

// Draws text in a screen rectangle with the style's font, size (times scale), alignment, padding
// (times scale) and wrapping; every colour is multiplied by tint.
void DrawStyledText(ImDrawList& drawList, Rect screen, std::string_view text, const GuiStyle& style,
                    int skinFontSize, float scale, Color tint);
