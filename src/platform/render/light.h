#pragma once

#include "platform/math_types.h"
#include "platform/render/drawable.h"

enum class LightType { Point, Spot };

// A light as the 2D view shows it: an additive glow of its colour. A point light is a soft disc
// of radius range around its object; a spot light is a cone from its object along the object's
// down (local -y, turned with the object), range long and spotAngle degrees wide. Switching the
// component off (SetEnabled) puts the light out.
class Light : public Drawable {
  public:
    LightType type = LightType::Point;
    Color color = Color::white();
    // How strongly it glows: 0 is dark, 1 and above full.
    float intensity = 1;
    // World units.
    float range = 1;
    // Full opening of a spot light's cone, in degrees.
    float spotAngle = 30.0f;

    void Draw(const Camera& camera) override;
};
