/*
 * Creates additive lights for scenes, with lengths given in view pixels. Glow makes the basic
 * point light; Marquee repeats it along a row of bulbs and Spotlight turns one into an aimed cone.
 */
#include "scenes/scene_lights.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "effects/strobe_light.h"
#include "platform/game_object.h"
#include "platform/render/light.h"
#include "scenes/scene_parts.h"

namespace SceneLights {

using SceneParts::Pixels;

Light& Glow(const std::string& name, Vector3 at, float radiusPx, Color color, float intensity,
            int order, Transform* parent) {
    GameObject& object = CreateGameObject(name, parent);
    object.transform().SetPosition(at);
    auto& light = object.AddComponent<Light>();
    light.range = Pixels(radiusPx);
    light.color = color;
    light.intensity = intensity;
    light.sortingOrder = order;
    return light;
}

void Marquee(const std::string& name, const std::vector<Vector3>& bulbs, int every, float radiusPx,
             float blinkSeconds, int order, Transform* parent) {
    Transform& row = CreateGameObject(name, parent).transform();
    // The step is at least 1, since 0 would never advance the loop. With 18 bulbs and `every` 2,
    // lights go on bulbs 0, 2, up to 16, and their names keep those indices.
    for (size_t i = 0; i < bulbs.size(); i += static_cast<size_t>(std::max(1, every))) {
        Glow("Bulb " + std::to_string(i), bulbs[i], radiusPx, kBulbColor, 0.8f, order, &row)
            .gameObject()
            .AddComponent<StrobeLight>()
            .time = blinkSeconds;
    }
}

Light& Spotlight(const std::string& name, Vector3 from, Vector3 towards, float rangePx,
                 float angleDegrees, Color color, float intensity, int order) {
    Light& light = Glow(name, from, rangePx, color, intensity, order);
    light.type = LightType::Spot;
    light.spotAngle = angleDegrees;
    // The cone shines along the object's down: turn that toward the target.
    const float dx = towards.x - from.x;
    const float dy = towards.y - from.y;
    // Straight below gives atan2(0, 1) = 0; directly to the right gives 90, which swings down
    // counter-clockwise onto right. Depth plays no part.
    const float turn = std::atan2(dx, -dy) * 180 / std::numbers::pi_v<float>;
    light.transform().localEulerAngles = {0, 0, turn};
    return light;
}

}  // namespace SceneLights
