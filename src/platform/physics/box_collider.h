#pragma once

#include "platform/physics/collider.h"

// A rectangle in the object's own x-y plane, centred at center (object space).
class BoxCollider : public Collider {
  public:
    Vector2 size{1, 1};
    Vector2 center;

    std::vector<ColliderPiece> Pieces() const override;

  protected:
    bool ContainsLocal(Vector2 local) const override;
    Vector2 localCenter() const override { return center; }
};
