#pragma once

#include <string_view>

#include "platform/behaviour.h"

// Blinks the light on its object: dark for `time` seconds, lit for `time`, and so on for as
// long as it lives; the blinking is the routine "Flicker", so it can be stopped by name.
class StrobeLight : public Behaviour {
  public:
    float time = 0.5f;

    void Start() override;
    Routine CreateRoutine(std::string_view name) override;

  private:
    Routine Flicker();
};
