#pragma once

#include <functional>

#include "platform/behaviour.h"

// A button on an overlay panel: pressing its collider runs its action. Panels take the pointer
// while the machine's own buttons are blocked behind them.
class PanelButton : public Behaviour {
  public:
    std::function<void()> onPress;

    void OnMouseDown() override {
        if (onPress) onPress();
    }
};
