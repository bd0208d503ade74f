/*
 * Tests and outlines a box by its half extents around center; absolute values make a negative size
 * describe the same box.
 */
#include "platform/physics/box_collider.h"

#include <cmath>

bool BoxCollider::ContainsLocal(Vector2 local) const {
    return std::fabs(local.x - center.x) <= std::fabs(size.x) / 2 &&
           std::fabs(local.y - center.y) <= std::fabs(size.y) / 2;
}

std::vector<ColliderPiece> BoxCollider::Pieces() const {
    const float w = std::fabs(size.x) / 2;
    const float h = std::fabs(size.y) / 2;
    ColliderPiece piece;
    // Corners run counter-clockwise from (-w, -h), with y up.
    piece.points = {center + Vector2{-w, -h}, center + Vector2{w, -h}, center + Vector2{w, h},
                    center + Vector2{-w, h}};
    return {piece};
}
