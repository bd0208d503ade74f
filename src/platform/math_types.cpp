/*
 * Implements the longer vector, colour and matrix operations. Matrices act on column vectors: the
 * upper-left 3x3 holds rotation and scale, column 3 the translation, and the bottom row is not
 * read when points or directions are transformed. TRS builds such a matrix, operator* chains two
 * with the right-hand one applied first, and AffineInverse leads back from the outer space to the
 * inner one.
 */
#include "platform/math_types.h"

#include <cstdio>
#include <cstring>
#include <numbers>

float Vector3::Distance(Vector3 a, Vector3 b) {
    const Vector3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
    // Clamping keeps the result on the segment: t = 1.5 ends at b, not beyond it.
    t = Mathf::Clamp01(t);
    return a + (b - a) * t;
}

Color Color::FromHex(const char* hex) {
    constexpr unsigned kFull = 255;
    constexpr float kChannelMax = 255;
    unsigned r = kFull;
    unsigned g = kFull;
    unsigned b = kFull;
    unsigned a = kFull;
    if (hex == nullptr || hex[0] != '#') return white();
    const size_t length = std::strlen(hex);
    // The exact length rules out trailing characters, which sscanf would ignore. "#ff8000" has 7
    // characters and gives 255, 128, 0, while a stays at 255 for full opacity.
    const bool rgb = length == kHexRgbLength && std::sscanf(hex + 1, "%2x%2x%2x", &r, &g, &b) == 3;
    const bool rgba =
        length == kHexRgbaLength && std::sscanf(hex + 1, "%2x%2x%2x%2x", &r, &g, &b, &a) == 4;
    if (!rgb && !rgba) return white();
    return {static_cast<float>(r) / kChannelMax, static_cast<float>(g) / kChannelMax,
            static_cast<float>(b) / kChannelMax, static_cast<float>(a) / kChannelMax};
}

namespace {
// With euler = (0, 0, 90), cz is 0 and sz is 1, so column 0 becomes (0, 1, 0): the x axis turns
// onto the y axis. The translation and bottom row keep their identity values.
Matrix4x4 RotationZXY(Vector3 euler) {
    // Applied as Z, then X, then Y, the usual engine order for Euler angles.
    const float toRad = std::numbers::pi_v<float> / 180.0f;
    const float cx = std::cos(euler.x * toRad);
    const float sx = std::sin(euler.x * toRad);
    const float cy = std::cos(euler.y * toRad);
    const float sy = std::sin(euler.y * toRad);
    const float cz = std::cos(euler.z * toRad);
    const float sz = std::sin(euler.z * toRad);
    Matrix4x4 r;
    // R = Ry * Rx * Rz
    r.At(0, 0) = cy * cz + sy * sx * sz;
    r.At(1, 0) = cx * sz;
    r.At(2, 0) = -sy * cz + cy * sx * sz;
    r.At(0, 1) = -cy * sz + sy * sx * cz;
    r.At(1, 1) = cx * cz;
    r.At(2, 1) = sy * sz + cy * sx * cz;
    r.At(0, 2) = sy * cx;
    r.At(1, 2) = -sx;
    r.At(2, 2) = cy * cx;
    return r;
}
}  // namespace

Matrix4x4 Matrix4x4::TRS(Vector3 position, Vector3 eulerDegrees, Vector3 scale) {
    Matrix4x4 r = RotationZXY(eulerDegrees);
    // Scaling columns, not rows, applies the scale before the rotation, so it stretches along the
    // object's own axes.
    for (int i = 0; i < 3; ++i) {
        r.At(i, 0) *= scale.x;
        r.At(i, 1) *= scale.y;
        r.At(i, 2) *= scale.z;
    }
    r.At(0, 3) = position.x;
    r.At(1, 3) = position.y;
    r.At(2, 3) = position.z;
    return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int col = 0; col < kSize; ++col) {
        for (int row = 0; row < kSize; ++row) {
            float sum = 0;
            // Row times column: (A * B) applied to p equals A applied to (B applied to p), so a
            // parent's matrix goes on the left.
            for (int k = 0; k < kSize; ++k) sum += At(row, k) * o.At(k, col);
            r.At(row, col) = sum;
        }
    }
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    const Vector3 v = MultiplyVector(p);
    return {v.x + At(0, 3), v.y + At(1, 3), v.z + At(2, 3)};
}

// Leaves out column 3, so directions and offsets turn and scale but do not shift.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z,
            At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z,
            At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z};
}

// Divides the adjugate of the 3x3 part by its determinant, then derives the translation. For scale
// 2 and position (4, 0, 0) the inverse scales by 0.5 and shifts by -2, so 6 maps back to 1.
Matrix4x4 Matrix4x4::AffineInverse() const {
    const float a = At(0, 0);
    const float b = At(0, 1);
    const float c = At(0, 2);
    const float d = At(1, 0);
    const float e = At(1, 1);
    const float f = At(1, 2);
    const float g = At(2, 0);
    const float h = At(2, 1);
    const float i = At(2, 2);
    const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    Matrix4x4 r;
    // A zero scale on one axis flattens the matrix and makes det 0. The identity is returned then,
    // which avoids dividing by zero.
    if (det == 0) return r;
    const float inv = 1.0f / det;
    r.At(0, 0) = (e * i - f * h) * inv;
    r.At(0, 1) = (c * h - b * i) * inv;
    r.At(0, 2) = (b * f - c * e) * inv;
    r.At(1, 0) = (f * g - d * i) * inv;
    r.At(1, 1) = (a * i - c * g) * inv;
    r.At(1, 2) = (c * d - a * f) * inv;
    r.At(2, 0) = (d * h - e * g) * inv;
    r.At(2, 1) = (b * g - a * h) * inv;
    r.At(2, 2) = (a * e - b * d) * inv;
    // p' = M p + t gives p = inv(M) p' - inv(M) t, so the 3x3 part of r must be filled in before
    // this call.
    const Vector3 t = r.MultiplyVector(GetPosition());
    r.At(0, 3) = -t.x;
    r.At(1, 3) = -t.y;
    r.At(2, 3) = -t.z;
    return r;
}
