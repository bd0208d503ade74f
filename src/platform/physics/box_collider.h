#pragma once

#include "platform/physics/collider.h"

// A rectangle in the object's own x-y plane, centred at center (object space).
class BoxCollider : public Collider {
  public:
    Vector2 size{1, 1};
    Vector2 center;

    std::optional<float> Intersect(const Ray& ray) const override;
    bool OverlapPoint(Vector2 point) const override;
    Vector3 worldCenter() const override;

  private:
    bool Inside(Vector3 local) const;
};
