#pragma once

#include <memory>
#include <string>

#include "platform/component.h"
#include "platform/math_types.h"
#include "platform/render/material.h"

// The physical card shared by every card of a deck: its size (centred on the origin), the
// inset of the inner rectangle, which is also the radius of the rounded corners, the paper and
// back shapes, and the material each card texture's material is copied from.
class CardStock : public Component {
  public:
    static constexpr float MinSize = 0.01f;

    // Intermediate points on each rounded corner; 0 cuts the corners square.
    int Smooth = 2;
    std::string Back;
    std::string Paper;
    Vector2 Size{0, 0};
    // Only decides whether the corners are rounded at all.
    float CornerSize = 0;
    Vector2 Border{0, 0};
    std::shared_ptr<Material> DefaultMaterial = nullptr;
    bool TwoSided = true;

    // Clamps the values in place and logs what a designer must fix; never stops a build.
    void Validate();
};
