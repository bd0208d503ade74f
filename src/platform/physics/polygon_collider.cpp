/*
 * Gives a polygon outline its hit test, centre and convex pieces for the physics, with offset
 * applied to the corners in each. Outlines of more than eight corners are split into a fan.
 */
#include "platform/physics/polygon_collider.h"

namespace {
constexpr size_t kMaxCorners = 8;
}  // namespace

bool PolygonCollider::ContainsLocal(Vector2 local) const {
    // Even-odd crossings of a ray towards +x.
    const Vector2 p = local - offset;
    bool inside = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Vector2 a = points[i];
        const Vector2 b = points[j];
        // Counting one end of an edge but not the other makes a shared corner count once, and
        // rules out level edges, which would divide by zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

Vector2 PolygonCollider::localCenter() const {
    if (points.empty()) return offset;
    Vector2 sum;
    for (Vector2 point : points) sum = sum + point;
    return offset + sum * (1.0f / static_cast<float>(points.size()));
}

std::vector<ColliderPiece> PolygonCollider::Pieces() const {
    if (points.size() <= kMaxCorners) {
        ColliderPiece piece;
        for (Vector2 point : points) piece.points.push_back(point + offset);
        return {piece};
    }
    std::vector<ColliderPiece> pieces;
    // Every piece starts at corner 0 and repeats the previous piece's last corner, leaving no gap:
    // ten corners give 0 to 7, then 0, 7, 8, 9.
    for (size_t first = 1; first + 1 < points.size(); first += kMaxCorners - 2) {
        ColliderPiece piece;
        piece.points.push_back(points[0] + offset);
        for (size_t i = first; i < points.size() && i < first + kMaxCorners - 1; ++i)
            piece.points.push_back(points[i] + offset);
        pieces.push_back(std::move(piece));
    }
    return pieces;
}
