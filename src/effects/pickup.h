#pragma once

#include "platform/behaviour.h"

// Something to collect: its collider becomes a trigger when its scene starts, and the pickup
// goes (its object is destroyed) when a collider whose object carries a CharacterController
// enters it. Anything else passes through it.
class Pickup : public Behaviour {
  public:
    void Start() override;
    void OnTriggerEnter2D(Collider& other) override;
};
