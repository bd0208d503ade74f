#pragma once

#include <limits>

#include "platform/math_types.h"
#include "platform/physics/ray.h"

class Collider;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    Transform* transform = nullptr;
    Vector3 point;
    float distance = 0;
};

namespace Physics {
constexpr int kAllLayers = ~0;
// The nearest active, enabled collider on a layer of the mask that the ray meets within
// maxDistance.
bool Raycast(const Ray& ray, RaycastHit& hit,
             float maxDistance = std::numeric_limits<float>::infinity(),
             int layerMask = kAllLayers);
}  // namespace Physics

namespace Physics2D {
// A collider containing the world point (x, y), the nearest along z when several do; null if
// none.
Collider* OverlapPoint(Vector2 point, int layerMask = Physics::kAllLayers);

// The simulation's gravity in units per second squared; (0, -9.81) until a scene changes it, and
// it stays as set across scene loads.
inline const Vector2 kDefaultGravity{0, -9.81f};
Vector2 gravity();
void SetGravity(Vector2 value);
}  // namespace Physics2D
