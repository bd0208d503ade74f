#pragma once

#include "platform/math_types.h"

// An axis-aligned box in world space; size is twice the extents.
struct Bounds {
    Vector3 center;
    Vector3 extents;
    Vector3 size;

    static Bounds FromExtents(Vector3 center, Vector3 extents) {
        return {center, extents, extents * 2};
    }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
};
