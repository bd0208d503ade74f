#pragma once

#include "platform/physics/collider.h"

// A disc in the object's own x-y plane around offset (object space). Under a non-uniform scale
// the radius follows the larger of the two scales.
class CircleCollider : public Collider {
  public:
    float radius = 0.5f;
    Vector2 offset;

    std::vector<ColliderPiece> Pieces() const override;

  protected:
    bool ContainsLocal(Vector2 local) const override;
    Vector2 localCenter() const override { return offset; }
};
