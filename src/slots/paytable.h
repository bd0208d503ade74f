#pragma once

#include <vector>

#include "platform/behaviour.h"
#include "platform/ref.h"

class GameObject;
class VegasSlots;

// The pay-table screen on "SlotCamera". The machine only asks it to recompute
// its values when the bet goes up; the screen itself (its panel, labels and
// prize rows) arrives with the overlays, so for now SetScore has nothing to
// write.
class Paytable : public Behaviour {
  public:
    float totalBet = 0;
    Ref<VegasSlots> vegasSlots;
    Ref<GameObject> paytableBack;
    std::vector<int> win;

    void SetScore() {}
};
