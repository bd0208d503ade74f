#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text from files and the command line, made safe to show in messages and checked for characters
// that change how text reads without being seen.
namespace PrintableText {
// At most maxChars characters of text, with every byte outside printable ASCII written as \xNN
// and "..." where it was cut: an error message quoting a bad line can neither flood the terminal
// nor carry control sequences into it.
std::string Excerpt(std::string_view text, size_t maxChars = 40);

// A control character (C0, DEL or C1) or a bidirectional formatting character (the marks, the
// embeddings, overrides and isolates) anywhere in UTF-8 text.
bool HasHiddenCharacter(std::string_view text);
}  // namespace PrintableText
