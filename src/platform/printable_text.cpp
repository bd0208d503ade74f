#include "platform/printable_text.h"

#include <cstdio>

namespace {
bool IsPrintableAscii(unsigned char c) {
    return c >= 0x20 && c < 0x7f;
}

// The code point of the UTF-8 sequence at text[at] and its length; a broken sequence is one
// byte read as itself.
char32_t Decode(std::string_view text, size_t at, size_t& length) {
    const auto lead = static_cast<unsigned char>(text[at]);
    length = lead < 0x80 ? 1 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 1;
    if (length == 1 || at + length > text.size()) {
        length = 1;
        return lead;
    }
    char32_t code = lead & (0x7f >> length);
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xc0) != 0x80) {
            length = 1;
            return lead;
        }
        code = (code << 6) | (next & 0x3f);
    }
    return code;
}

bool IsHidden(char32_t c) {
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0x061c || c == 0x200e || c == 0x200f ||
           (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069);
}
}  // namespace

std::string PrintableText::Excerpt(std::string_view text, size_t maxChars) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (i == maxChars) return out + "...";
        const auto c = static_cast<unsigned char>(text[i]);
        if (IsPrintableAscii(c)) {
            out += static_cast<char>(c);
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        }
    }
    return out;
}

bool PrintableText::HasHiddenCharacter(std::string_view text) {
    size_t length = 1;
    for (size_t at = 0; at < text.size(); at += length) {
        if (IsHidden(Decode(text, at, length))) return true;
    }
    return false;
}
