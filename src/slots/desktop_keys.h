#pragma once

#include "platform/behaviour.h"
#include "platform/ref.h"

class VegasSlots;

// Desktop conveniences around the machine: Space presses the Spin button as a
// pointer press on it would, and the window title names the machine.
class DesktopKeys : public Behaviour {
  public:
    Ref<VegasSlots> machine;

    void Start() override;
    void Update() override;
};
