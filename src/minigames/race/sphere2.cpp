#include "minigames/race/sphere2.h"

#include <cmath>
#include <numbers>

#include "platform/render/line_renderer.h"

namespace {
float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}
float Length(Vector2 v) {
    return std::sqrt(Dot(v, v));
}
}  // namespace

bool Sphere2::IsInside(Vector2 point) const {
    const Vector2 d = point - Center;
    return Dot(d, d) <= Radius * Radius;
}

bool Sphere2::IsIntersectsAnotherSphere(const Sphere2& other) const {
    const Vector2 d = other.Center - Center;
    const float reach = Radius + other.Radius;
    return Dot(d, d) <= reach * reach;
}

bool Sphere2::IsLineIntersects(Vector2 p1, Vector2 p2, Vector2& ip) const {
    // |p1 + t (p2 - p1) - Center| = Radius, for t in [0, 1].
    const Vector2 d = p2 - p1;
    const Vector2 f = p1 - Center;
    const float a = Dot(d, d);
    const float c = Dot(f, f) - Radius * Radius;
    if (a == 0) {
        ip = p1;
        return c <= 0;
    }
    if (c <= 0) {
        ip = p1;
        return true;
    }
    const float b = 2 * Dot(f, d);
    const float discriminant = b * b - 4 * a * c;
    if (discriminant < 0) return false;
    const float t = (-b - std::sqrt(discriminant)) / (2 * a);
    if (t < 0 || t > 1) return false;
    ip = p1 + d * t;
    return true;
}

void Sphere2::ClosestSurfacePoint(Vector2 point, Vector2& ret, float& sign) const {
    const Vector2 d = point - Center;
    const float length = Length(d);
    sign = length >= Radius ? 1.0f : -1.0f;
    ret = length > 0 ? Center + d * (Radius / length) : Center + Vector2(Radius, 0);
}

float Sphere2::SignedDistance(Vector2 point) const {
    return Length(point - Center) - Radius;
}

void Sphere2::Draw(LineRenderer& line, int segments) {
    line.positions.clear();
    for (int i = 0; i < segments; ++i) {
        const float angle =
            2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        tmpVector = {Center.x + Radius * std::cos(angle), Center.y + Radius * std::sin(angle), 0};
        line.positions.push_back(tmpVector);
    }
    // Closed on its first point exactly.
    if (!line.positions.empty()) line.positions.push_back(line.positions.front());
}
