#pragma once

#include "platform/behaviour.h"

// Destroys its object `delay` seconds after its scene starts.
class DelayDestroy : public Behaviour {
  public:
    float delay = 0;

    void Start() override;

  private:
    Routine DestroyLater();
};
