#pragma once

#include <functional>

#include "platform/behaviour.h"

class Sprite;

// An on-off switch on a panel, on an object with a sprite renderer and a collider: releasing a
// press on it turns it over and reports the new state.
class PanelToggle : public Behaviour {
  public:
    const Sprite* onImage = nullptr;
    const Sprite* offImage = nullptr;
    bool on = false;
    std::function<void(bool)> onChange;

    // Shows the state without reporting it.
    void SetOn(bool value);

    void OnMouseUp() override;
};
