#pragma once

#include "platform/behaviour.h"

// Quick spin: while the player has it on, the scene this sits in runs on an engine clock twice
// as fast, so every step and wait of the machine keeps its game time and only passes sooner.
// The normal speed comes back when it is switched off or the scene is left.
class QuickSpinClock : public Behaviour {
  public:
    static constexpr float kTimeScale = 2;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};
