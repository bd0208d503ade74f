/*
 * Keeps a list of live colliders and answers picking queries by moving a ray into object space,
 * where the outline lies in the z = 0 plane. LocalHit finds the crossing and the subclass's
 * ContainsLocal judges it; Intersect also rejects crossings behind the ray's origin.
 */
#include "platform/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody_2d.h"

namespace {
std::vector<Collider*>& Registry() {
    // Never freed, so a collider destroyed during program exit can still remove itself.
    static auto* colliders = new std::vector<Collider*>;
    return *colliders;
}
}  // namespace

Collider::Collider() {
    Registry().push_back(this);
}

Collider::~Collider() {
    std::erase(Registry(), this);
    // The derived part is already gone here, so Forget must not call pure virtuals such as Pieces.
    PhysicsWorld::Forget(*this);
}

const std::vector<Collider*>& Collider::all() {
    return Registry();
}

std::optional<std::pair<Vector2, float>> Collider::LocalHit(const Ray& ray) const {
    // An affine map keeps the ray's parameter, so the distance found in object space is the
    // world distance along the (unit) world direction.
    const Matrix4x4 toLocal = transform().localToWorldMatrix().AffineInverse();
    const Vector3 origin = toLocal.MultiplyPoint(ray.origin);
    const Vector3 direction = toLocal.MultiplyVector(ray.direction);
    // The ray runs parallel to the plane, and the division below would blow up.
    if (std::fabs(direction.z) < 1e-8f) return std::nullopt;
    const float t = -origin.z / direction.z;
    const Vector3 local = origin + direction * t;
    return std::pair{Vector2{local.x, local.y}, t};
}

std::optional<float> Collider::Intersect(const Ray& ray) const {
    const auto hit = LocalHit(ray);
    if (!hit || hit->second < 0 || !ContainsLocal(hit->first)) return std::nullopt;
    return hit->second;
}

bool Collider::OverlapPoint(Vector2 point) const {
    // The ray starts one unit before the object's z. The sign of the distance is ignored, because
    // a tilted plane may cross the line behind that start.
    const auto hit = LocalHit({{point.x, point.y, transform().position().z - 1}, {0, 0, 1}});
    return hit && ContainsLocal(hit->first);
}

Vector3 Collider::worldCenter() const {
    const Vector2 center = localCenter();
    return transform().TransformPoint({center.x, center.y, 0});
}

Rigidbody2D* Collider::attachedRigidbody() const {
    // Starts at the object itself, so its own body wins over an ancestor's.
    for (Transform* at = &transform(); at != nullptr; at = at->parent()) {
        if (auto* body = at->gameObject().GetComponent<Rigidbody2D>()) return body;
    }
    return nullptr;
}
