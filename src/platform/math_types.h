/*
 * Provides the small value types and scalar helpers for positions, colours, rectangles and
 * transforms. They own no resources and share no state, so they copy freely. Vectors feed into
 * Matrix4x4, which carries them between object and world space, while the Mathf helpers do clamped
 * interpolation and stepping on plain floats.
 */
#pragma once

#include <cmath>
#include <cstddef>

struct Vector2 {
    float x = 0, y = 0;
    Vector2() = default;
    Vector2(float x_, float y_) : x(x_), y(y_) {}
    Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    Vector2 operator*(float s) const { return {x * s, y * s}; }
    bool operator==(const Vector2&) const = default;
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    Vector3() = default;
    // Leaving out z puts the point in the z = 0 plane.
    Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vector3 operator-() const { return {-x, -y, -z}; }
    bool operator==(const Vector3&) const = default;
    static Vector3 zero() { return {}; }
    static Vector3 one() { return {1, 1, 1}; }
    static float Distance(Vector3 a, Vector3 b);
    static Vector3 Lerp(Vector3 a, Vector3 b, float t);
};

struct Color {
    // A default Color is opaque white, not transparent black.
    float r = 1, g = 1, b = 1, a = 1;
    Color() = default;
    Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;
    static Color white() { return {1, 1, 1, 1}; }
    static Color black() { return {0, 0, 0, 1}; }
    static Color clear() { return {0, 0, 0, 0}; }
    // From "#rrggbb" or "#rrggbbaa"; white when malformed.
    static constexpr size_t kHexRgbLength = 7;
    // Both lengths count the '#': 1 + 6 and 1 + 8 characters.
    static constexpr size_t kHexRgbaLength = 9;
    static Color FromHex(const char* hex);
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    // The far edges are excluded, so of two adjoining rectangles only one claims a point on their
    // shared edge: with x = 0 and width = 10, 0 is inside and 10 is not. A zero width or height
    // contains nothing.
    bool Contains(Vector2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    Vector2 center() const { return {x + width / 2, y + height / 2}; }
};

// Column-major 4x4 affine transform.
struct Matrix4x4 {
    static constexpr int kSize = 4;
    // The default is the identity, which TRS and AffineInverse rely on for the entries they do not
    // write.
    float m[kSize * kSize] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    // Columns lie one after another: At(1, 3), the y translation, is m[3 * 4 + 1] = m[13].
    float& At(int row, int column) { return m[column * kSize + row]; }
    float At(int row, int column) const { return m[column * kSize + row]; }

    static Matrix4x4 TRS(Vector3 position, Vector3 eulerDegrees, Vector3 scale);
    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector3 MultiplyPoint(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    // Gives the identity when the 3x3 part cannot be inverted.
    Matrix4x4 AffineInverse() const;
    Vector3 GetPosition() const { return {At(0, 3), At(1, 3), At(2, 3)}; }
};

namespace Mathf {
// NaN fails both comparisons and passes through unchanged.
inline float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
// Lands exactly on target once it is within maxDelta: from 0.9 towards 1 with a step of 0.25 the
// result is 1, not 1.15.
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
// Halves away from zero.
inline long RoundToLong(double v) {
    return std::lround(v);
}
}  // namespace Mathf
