#pragma once

#include "platform/behaviour.h"
#include "platform/math_types.h"

// Drives the light on its object from three values, with sliders for them drawn in the GUI pass
// at the screen's top-left: intensity (0 to 1), colour (0 to 5 along the hue circle) and, for a
// spot light, the cone's angle (20 to 50 degrees).
class LightControl : public Behaviour {
  public:
    float light_intensity = 0.5f;
    float light_color = 0.5f;
    float light_spotangle = 30.0f;

    void Update() override;
    void OnGUI() override;

    // An opaque colour along the hue circle: 0 red, 1 yellow, 2 green, 3 cyan, 4 blue, 5 magenta.
    static Color ColorPick(float c);
};
