#include "platform/math_types.h"

#include <cstdio>
#include <cstring>
#include <numbers>

float Vector3::Distance(Vector3 a, Vector3 b) {
    const Vector3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
    t = Mathf::Clamp01(t);
    return a + (b - a) * t;
}

Color Color::FromHex(const char* hex) {
    unsigned r = 255, g = 255, b = 255, a = 255;
    if (hex == nullptr || hex[0] != '#') return white();
    const size_t length = std::strlen(hex);
    if (length == 7 && std::sscanf(hex + 1, "%2x%2x%2x", &r, &g, &b) == 3) {
    } else if (length == 9 && std::sscanf(hex + 1, "%2x%2x%2x%2x", &r, &g, &b, &a) == 4) {
    } else {
        return white();
    }
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
            static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f};
}

namespace {
Matrix4x4 RotationZXY(Vector3 euler) {
    // Applied as Z, then X, then Y, the usual engine order for Euler angles.
    const float toRad = std::numbers::pi_v<float> / 180.0f;
    const float cx = std::cos(euler.x * toRad), sx = std::sin(euler.x * toRad);
    const float cy = std::cos(euler.y * toRad), sy = std::sin(euler.y * toRad);
    const float cz = std::cos(euler.z * toRad), sz = std::sin(euler.z * toRad);
    Matrix4x4 r;
    // R = Ry * Rx * Rz
    r.m[0] = cy * cz + sy * sx * sz;
    r.m[1] = cx * sz;
    r.m[2] = -sy * cz + cy * sx * sz;
    r.m[4] = -cy * sz + sy * sx * cz;
    r.m[5] = cx * cz;
    r.m[6] = sy * sz + cy * sx * cz;
    r.m[8] = sy * cx;
    r.m[9] = -sx;
    r.m[10] = cy * cx;
    return r;
}
}  // namespace

Matrix4x4 Matrix4x4::TRS(Vector3 position, Vector3 eulerDegrees, Vector3 scale) {
    Matrix4x4 r = RotationZXY(eulerDegrees);
    for (int i = 0; i < 3; ++i) {
        r.m[i] *= scale.x;
        r.m[4 + i] *= scale.y;
        r.m[8 + i] *= scale.z;
    }
    r.m[12] = position.x;
    r.m[13] = position.y;
    r.m[14] = position.z;
    return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += m[k * 4 + row] * o.m[col * 4 + k];
            r.m[col * 4 + row] = sum;
        }
    }
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
            m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Matrix4x4 Matrix4x4::AffineInverse() const {
    const float a = m[0], b = m[4], c = m[8];
    const float d = m[1], e = m[5], f = m[9];
    const float g = m[2], h = m[6], i = m[10];
    const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    Matrix4x4 r;
    if (det == 0) return r;
    const float inv = 1.0f / det;
    r.m[0] = (e * i - f * h) * inv;
    r.m[4] = (c * h - b * i) * inv;
    r.m[8] = (b * f - c * e) * inv;
    r.m[1] = (f * g - d * i) * inv;
    r.m[5] = (a * i - c * g) * inv;
    r.m[9] = (c * d - a * f) * inv;
    r.m[2] = (d * h - e * g) * inv;
    r.m[6] = (b * g - a * h) * inv;
    r.m[10] = (a * e - b * d) * inv;
    const Vector3 t = r.MultiplyVector({m[12], m[13], m[14]});
    r.m[12] = -t.x;
    r.m[13] = -t.y;
    r.m[14] = -t.z;
    return r;
}
