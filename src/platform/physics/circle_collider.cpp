/*
 * Tests and outlines a disc around offset; comparing squares avoids a root and makes the sign of
 * radius irrelevant.
 */
#include "platform/physics/circle_collider.h"

#include <cmath>

bool CircleCollider::ContainsLocal(Vector2 local) const {
    const Vector2 d = local - offset;
    return d.x * d.x + d.y * d.y <= radius * radius;
}

std::vector<ColliderPiece> CircleCollider::Pieces() const {
    ColliderPiece piece;
    piece.center = offset;
    piece.radius = std::fabs(radius);
    return {piece};
}
