#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

// A whole file as text, for the files the game and its tools are handed (settings, input scripts,
// machine files, designer data). Only a regular file of at most maxBytes is read: a directory, a
// device or a pipe is an error at once, never an abort or an endless read.
struct TextFile {
    std::optional<std::string> text;
    std::string error;  // without the path: "cannot be read", "is not a regular file", …
};

// Designer data (machines, card kinds, the lobby's machines…) is a few kilobytes a file.
inline constexpr size_t kMaxDesignerFileBytes = 1 << 20;

TextFile ReadTextFile(const std::filesystem::path& file, size_t maxBytes);
