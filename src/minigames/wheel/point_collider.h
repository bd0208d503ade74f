#pragma once

#include "platform/behaviour.h"
#include "platform/ref.h"

class SpriteRenderer;

namespace Rotafex {

// A peg on the wheel's rim: lights and clicks while the pointer's flap touches it.
class PointCollider : public Behaviour {
  public:
    Ref<SpriteRenderer> pointSprite;

    void Start() override;
    void OnCollisionEnter2D(Collider& other) override;
    void OnCollisionExit2D(Collider& other) override;
};

}  // namespace Rotafex
