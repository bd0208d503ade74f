#pragma once

#include "platform/behaviour.h"

// On each pick-bonus item: the coins it holds in the current bonus and whether its value label
// is drawn.
class BonusObjectValue : public Behaviour {
  public:
    float Value = 0;
    bool displayValue = false;
};
