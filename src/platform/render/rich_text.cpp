#include "platform/render/rich_text.h"

#include <array>
#include <utility>

namespace {
constexpr std::array<std::pair<std::string_view, const char*>, 16> kNamedColors{{
    {"lime", "#00ff00"},
    {"red", "#ff0000"},
    {"yellow", "#ffff00"},
    {"white", "#ffffff"},
    {"green", "#008000"},
    {"orange", "#ffa500"},
    {"black", "#000000"},
    {"blue", "#0000ff"},
    {"cyan", "#00ffff"},
    {"aqua", "#00ffff"},
    {"magenta", "#ff00ff"},
    {"grey", "#808080"},
    {"gray", "#808080"},
    {"brown", "#a52a2a"},
    {"purple", "#800080"},
    {"silver", "#c0c0c0"},
}};

bool IsDroppedTag(std::string_view tag) {
    for (std::string_view name : {"b", "/b", "i", "/i", "/size"}) {
        if (tag == name) return true;
    }
    return tag.starts_with("size=");
}

void Append(std::vector<TextRun>& runs, std::string_view text, Color color) {
    if (text.empty()) return;
    if (!runs.empty() && runs.back().color == color) {
        runs.back().text.append(text);
    } else {
        runs.push_back({std::string(text), color});
    }
}
}  // namespace

bool ParseTagColor(std::string_view name, Color& out) {
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
        name = name.substr(1, name.size() - 2);
    for (const auto& [known, hex] : kNamedColors) {
        if (name == known) {
            out = Color::FromHex(hex);
            return true;
        }
    }
    if (!name.starts_with('#') ||
        (name.size() != Color::kHexRgbLength && name.size() != Color::kHexRgbaLength))
        return false;
    for (char c : name.substr(1)) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    }
    out = Color::FromHex(std::string(name).c_str());
    return true;
}

std::vector<TextRun> ParseRichText(std::string_view text, Color base) {
    std::vector<TextRun> runs;
    std::vector<Color> stack{base};
    size_t plain = 0;
    for (size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
        const size_t close = text.find('>', at);
        if (close == std::string_view::npos) break;
        const std::string_view tag = text.substr(at + 1, close - at - 1);
        Color color;
        bool known = true;
        constexpr std::string_view kColorTag = "color=";
        if (tag.starts_with(kColorTag) && ParseTagColor(tag.substr(kColorTag.size()), color)) {
            Append(runs, text.substr(plain, at - plain), stack.back());
            stack.push_back(color);
        } else if (tag == "/color") {
            Append(runs, text.substr(plain, at - plain), stack.back());
            if (stack.size() > 1) stack.pop_back();
        } else if (IsDroppedTag(tag)) {
            Append(runs, text.substr(plain, at - plain), stack.back());
        } else {
            known = false;
        }
        if (known) {
            plain = close + 1;
            at = close;
        }
    }
    Append(runs, text.substr(plain), stack.back());
    return runs;
}
