#pragma once

#include <string>
#include <vector>

#include "platform/math_types.h"

class Light;
class Transform;

// Lights as scenes use them: warm glows on the bulbs of the art and stage spotlights. Every
// light is an additive glow of a few dozen pixels, or one cone, so a scene stays cheap to draw.
namespace SceneLights {

inline const Color kBulbColor = Color::FromHex("#ffd98a");

// A point glow of radiusPx view pixels around a world point.
Light& Glow(const std::string& name, Vector3 at, float radiusPx, Color color, float intensity,
            int order, Transform* parent = nullptr);

// A lit marquee: a glow on one bulb in `every`, blinking (StrobeLight, starting dark), so the row
// seems to twinkle; the art's own bulbs between them stay as drawn, which keeps it cheap.
void Marquee(const std::string& name, const std::vector<Vector3>& bulbs, int every, float radiusPx,
             float blinkSeconds, int order, Transform* parent = nullptr);

// A spotlight standing at `from` and aimed at `towards` (world points), rangePx long.
Light& Spotlight(const std::string& name, Vector3 from, Vector3 towards, float rangePx,
                 float angleDegrees, Color color, float intensity, int order);

}  // namespace SceneLights
