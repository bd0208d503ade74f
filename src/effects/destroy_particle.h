#pragma once

#include "platform/behaviour.h"

// Destroys its object once the particle system on it is spent: every particle gone and the
// emission over.
class DestroyParticle : public Behaviour {
  public:
    void Update() override;
};
