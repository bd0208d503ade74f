#include "platform/physics/box_collider.h"

#include <cmath>

#include "platform/transform.h"

bool BoxCollider::Inside(Vector3 local) const {
    return std::fabs(local.x - center.x) <= std::fabs(size.x) / 2 &&
           std::fabs(local.y - center.y) <= std::fabs(size.y) / 2;
}

std::optional<float> BoxCollider::Intersect(const Ray& ray) const {
    // In object space the box lies in z = 0; an affine map keeps the ray's parameter, so the
    // distance found there is the world distance along the (unit) world direction.
    const Matrix4x4 toLocal = transform().localToWorldMatrix().AffineInverse();
    const Vector3 origin = toLocal.MultiplyPoint(ray.origin);
    const Vector3 direction = toLocal.MultiplyVector(ray.direction);
    if (std::fabs(direction.z) < 1e-8f) return std::nullopt;
    const float t = -origin.z / direction.z;
    if (t < 0) return std::nullopt;
    if (!Inside(origin + direction * t)) return std::nullopt;
    return t;
}

bool BoxCollider::OverlapPoint(Vector2 point) const {
    const Ray down{{point.x, point.y, transform().position().z - 1}, {0, 0, 1}};
    const Matrix4x4 toLocal = transform().localToWorldMatrix().AffineInverse();
    const Vector3 direction = toLocal.MultiplyVector(down.direction);
    if (std::fabs(direction.z) < 1e-8f) return false;
    const Vector3 origin = toLocal.MultiplyPoint(down.origin);
    return Inside(origin + direction * (-origin.z / direction.z));
}

Vector3 BoxCollider::worldCenter() const {
    return transform().TransformPoint({center.x, center.y, 0});
}
