#pragma once

#include <functional>

#include "platform/behaviour.h"

// A button on an overlay panel: releasing the press on its collider runs its action. Acting on
// the release keeps the panel, and the collider of its dimmed backdrop, in front of the
// machine for the whole press, so the machine's own buttons are never reached through it.
class PanelButton : public Behaviour {
  public:
    std::function<void()> onPress;

    void OnMouseUp() override {
        if (onPress) onPress();
    }
};
