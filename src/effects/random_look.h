#pragma once

#include <vector>

#include "platform/behaviour.h"
#include "platform/math_types.h"
#include "platform/render/material.h"

// Gives the mesh on its object a random look when its scene starts: a material from the list, a
// texture from the list, a colour from the list (or, with none listed, any opaque colour), each
// only when switched on. The mesh gets a material of its own, so the list's materials and any
// mesh sharing them stay as they were. The draws come from the looks generator (Random::Looks).
class RandomLook : public Behaviour {
  public:
    bool randommaterial = false;
    bool randomtexture = false;
    bool randomcolor = false;
    std::vector<Material> materials;
    std::vector<MaterialTexture> textures;
    std::vector<Color> colors;

    void Start() override;
};
