#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/behaviour.h"
#include "platform/ref.h"
#include "slots/machine_config.h"

class GameObject;
class TextLabel;
class VegasSlots;

// The pay-table screen on "SlotCamera": eleven prize rows scaled by the line bet, written into
// the labels "Line1" … "Line11" of its panel, and under them the machine's exact base-game
// return and hit frequency at the current lines and bet.
class Paytable : public Behaviour {
  public:
    float totalBet = 0;
    Ref<VegasSlots> vegasSlots;
    Ref<GameObject> paytableBack;
    std::vector<int> win;
    // The machine file the figures come from, and the label they go to.
    std::optional<slots::MachineConfig> machine;
    Ref<TextLabel> returnText;

    void Awake() override;
    void Start() override;

    void Show();
    void Hide();
    void SetScore();

  private:
    void WriteReturn();

    // Figures already computed, by line count and bet index.
    std::map<std::pair<int, int>, std::string> returns_;
};
