#pragma once

#include <optional>
#include <vector>

#include "platform/behaviour.h"
#include "platform/math_types.h"
#include "platform/physics/ray.h"

// A shape the pointer (and ray casts) can hit. Triggers are hit too.
class Collider : public Behaviour {
  public:
    Collider();
    ~Collider() override;

    bool isTrigger = false;

    // Distance along the ray to where it meets the shape, if it does.
    virtual std::optional<float> Intersect(const Ray& ray) const = 0;
    // Whether a world point (x, y) lies inside the shape seen along z.
    virtual bool OverlapPoint(Vector2 point) const = 0;
    virtual Vector3 worldCenter() const = 0;

    static const std::vector<Collider*>& all();
};
