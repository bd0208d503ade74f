/*
 * Answers ray and point queries by scanning the whole collider registry, without going through
 * Box2D. Both queries put each collider through the same Eligible test first, then keep the best
 * candidate so far.
 */
#include "platform/physics/physics.h"

#include "platform/game_object.h"
#include "platform/physics/collider.h"

namespace {
bool Eligible(const Collider& collider, int layerMask) {
    // The mask holds one bit per layer: layer 3 passes when bit 8 is set.
    return collider.isActiveAndEnabled() && !collider.gameObject().destroyRequested() &&
           (layerMask & (1 << collider.gameObject().layer)) != 0;
}
}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    bool found = false;
    for (Collider* collider : Collider::all()) {
        if (!Eligible(*collider, layerMask)) continue;
        const auto distance = collider->Intersect(ray);
        // A hit at exactly maxDistance counts, and of equal distances the first one scanned stays.
        // hit.distance is read only once found is set, so what the caller left in hit plays no
        // part.
        if (!distance || *distance > maxDistance || (found && *distance >= hit.distance)) continue;
        hit = {collider, &collider->transform(), ray.GetPoint(*distance), *distance};
        found = true;
    }
    return found;
}

Collider* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    Collider* nearest = nullptr;
    float nearestZ = 0;
    for (Collider* collider : Collider::all()) {
        if (!Eligible(*collider, layerMask) || !collider->OverlapPoint(point)) continue;
        const float z = collider->worldCenter().z;
        if (nearest == nullptr || z < nearestZ) {
            nearest = collider;
            nearestZ = z;
        }
    }
    return nearest;
}
