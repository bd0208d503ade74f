#pragma once

#include <cstdint>
#include <vector>

#include "platform/behaviour.h"
#include "platform/math_types.h"

class Camera;

// Anything a camera draws: sprites, text, lines, meshes, particles. Within one camera,
// drawables go in ascending sortingOrder, then far to near (larger camera-space z first), then
// in the order they were created.
class Drawable : public Behaviour {
  public:
    Drawable();
    ~Drawable() override;

    int sortingOrder = 0;

    virtual void Draw(const Camera& camera) = 0;
    // The point whose depth orders this drawable among its sorting order.
    virtual Vector3 SortPoint() const;

    uint64_t creationOrder() const { return creationOrder_; }
    static const std::vector<Drawable*>& all();

  private:
    uint64_t creationOrder_;
};
