#pragma once

#include <memory>
#include <string>

#include "platform/math_types.h"

class Texture2D;

// A named rectangle of one atlas texture, in normalised texture coordinates (u to the right,
// v upwards). A new shape covers its whole texture.
struct CardShape {
    std::string Id;
    std::shared_ptr<Texture2D> Image = nullptr;
    Vector2 Min{0, 0};
    Vector2 Max{1, 1};

    // The corners in the order every quad builder uses.
    Vector2 UV0() const { return {Min.x, Max.y}; }  // top-left
    Vector2 UV1() const { return {Max.x, Max.y}; }  // top-right
    Vector2 UV2() const { return {Max.x, Min.y}; }  // bottom-right
    Vector2 UV3() const { return {Min.x, Min.y}; }  // bottom-left
};
