#pragma once

#include "platform/physics/collider.h"

// A polygon in the object's own x-y plane: points (either winding) moved by offset, in object
// space. Picking takes any simple polygon; the simulation needs it convex, and logs an error and
// leaves the collider out of the simulation otherwise.
class PolygonCollider : public Collider {
  public:
    std::vector<Vector2> points;
    Vector2 offset;

    // Convex pieces of at most eight corners each (the simulation's limit), fanned from the
    // first point.
    std::vector<ColliderPiece> Pieces() const override;

  protected:
    bool ContainsLocal(Vector2 local) const override;
    Vector2 localCenter() const override;
};
