#pragma once

#include "platform/math_types.h"

class LineRenderer;

// A circle in the x–y plane: the horse's nose room when the finish is judged, with the usual
// geometric queries.
struct Sphere2 {
    Vector2 Center;
    float Radius = 0;
    // Scratch for building points in 3D.
    Vector3 tmpVector;

    bool IsInside(Vector2 point) const;
    bool IsIntersectsAnotherSphere(const Sphere2& other) const;
    // Whether the segment p1–p2 meets the circle; ip is where it first does, going from p1.
    bool IsLineIntersects(Vector2 p1, Vector2 p2, Vector2& ip) const;
    // The point of the circle nearest to point; sign is 1 outside the circle (or on it) and -1
    // inside. A point at the centre takes the circle's rightmost point.
    void ClosestSurfacePoint(Vector2 point, Vector2& ret, float& sign) const;
    // Distance from the centre less the radius: negative inside.
    float SignedDistance(Vector2 point) const;
    // Outlines the circle on a line renderer (debugging).
    void Draw(LineRenderer& line, int segments = 32);
};
