#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The memory match's card kinds from designer data: {"kinds": [{"face", "value"}, ...]}, in kind
// order. A face is an asset path; a value is the kind's prize in whole coins.
struct CardKind {
    std::string face;
    int value = 0;
};

struct CardKindsError {
    std::string message;
};

// The board deals every kind three times and remembers at most 20 opened cards, which holds
// two of every kind of nine and the card that makes three.
inline constexpr int kMaxCardKinds = 9;

std::variant<std::vector<CardKind>, CardKindsError> ParseCardKinds(std::string_view json);
std::variant<std::vector<CardKind>, CardKindsError> LoadCardKinds(const std::string& path);
