#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/behaviour.h"
#include "platform/ref.h"

class Sprite;
class VegasSlots;

// A button of the machine's deck with an action of the game's own: the Lobby button (the
// machine shows its pressed image and has no operation for it), the Settings button and the
// Auto button. The action runs when a press on the button is released; a guarded one only while
// the machine would take its pay-table button (no spin, no bonus, no free spins).
class DeckButton : public Behaviour {
  public:
    Ref<VegasSlots> machine;
    bool guarded = false;
    // For a button the machine does not show pressed itself: the picture a press shows, by the
    // picture at rest (the Auto button has one at rest and one while a series runs).
    std::vector<std::pair<const Sprite*, const Sprite*>> pressedImages;
    std::function<void()> onPress;

    void OnMouseDown() override;
    void OnMouseUp() override;

  private:
    // The picture at rest while a press shows its pressed one.
    const Sprite* atRest_ = nullptr;
};
