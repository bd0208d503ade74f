#pragma once

#include "platform/behaviour.h"

// Lays the track's segments (its children) side by side from the first one's place when the
// scene starts, and knows their total width.
class TrackManager : public Behaviour {
  public:
    float trackWidth = 0;

    float TrackWidth() const { return trackWidth; }

    void Start() override;
};
