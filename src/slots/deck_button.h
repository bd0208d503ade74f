#pragma once

#include <functional>

#include "platform/behaviour.h"
#include "platform/ref.h"

class VegasSlots;

// A button of the machine's deck with an action of the game's own: the Lobby and Settings buttons
// (the machine shows their pressed image and has no operation for them) and the Auto button. The
// action runs when a press on the button is released; a guarded one only while the machine would
// take its pay-table button (no spin, no bonus, no free spins).
class DeckButton : public Behaviour {
  public:
    Ref<VegasSlots> machine;
    bool guarded = false;
    // Darkens its picture while pressed (a button the machine does not show pressed itself).
    bool showsPress = false;
    std::function<void()> onPress;

    void OnMouseDown() override;
    void OnMouseUp() override;
};
