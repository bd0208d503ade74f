#pragma once

#include "platform/behaviour.h"

// Gives the main camera the lobby's fixed aspect ratio.
class camera : public Behaviour {
  public:
    void Start() override;
};
