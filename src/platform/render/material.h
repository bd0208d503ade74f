#pragma once

#include <string>

#include "platform/math_types.h"

class Sprite;

// How a line or mesh is coloured: a colour, optionally multiplied with a texture.
struct Material {
    std::string shader;
    Color color = Color::white();
    const Sprite* mainTexture = nullptr;
};
