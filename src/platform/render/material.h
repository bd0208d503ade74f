#pragma once

#include <memory>
#include <string>
#include <variant>

#include "platform/math_types.h"

class Sprite;
class Texture2D;

// A material's texture: project art, rastered at its own size the first time it is drawn, or an
// image made at run time.
using MaterialTexture = std::variant<std::monostate, const Sprite*, std::shared_ptr<Texture2D>>;

// How a line or mesh is coloured: a colour, optionally multiplied with a texture. Mesh renderers
// hold materials through shared pointers, so one material can serve many meshes.
struct Material {
    std::string shader;
    Color color = Color::white();
    MaterialTexture mainTexture = std::monostate{};
};
