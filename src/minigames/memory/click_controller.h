#pragma once

#include "platform/behaviour.h"

// The memory board's input: a press of the primary pointer button turns over the card under it,
// found by a ray from the main camera.
class ClickController : public Behaviour {
  public:
    static constexpr float kRayLength = 100;

    void Update() override;
};
