#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/math_types.h"

// A stretch of text in one colour.
struct TextRun {
    std::string text;
    Color color;
    bool operator==(const TextRun&) const = default;
};

// Splits text with colour tags ("<color=lime>won</color>", "<color=#ff8800>") into runs;
// untagged text takes the base colour. Tags nest. <b>, <i> and <size> tags are dropped (one
// font per label); anything else that looks like a tag stays as text.
std::vector<TextRun> ParseRichText(std::string_view text, Color base);
// A colour name as the tags use it (lime, red, yellow, white, green, orange, ...) or #rrggbb
// / #rrggbbaa; false when unknown.
bool ParseTagColor(std::string_view name, Color& out);
