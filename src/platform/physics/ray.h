/*
 * A distance along the unit direction maps to a point.
 */
#pragma once

#include "platform/math_types.h"

struct Ray {
    Vector3 origin;
    // Unit length.
    Vector3 direction{0, 0, 1};
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};
