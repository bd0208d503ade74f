#pragma once

#include "cards/card_game.h"
#include "platform/behaviour.h"
#include "platform/ref.h"

// Slides its camera to the right when the dealer's row grows past the view, so the card just
// dealt is always whole on the screen; it never slides left of where it started.
class RowCamera : public Behaviour {
  public:
    Ref<CardGame> table;
    // World units kept between the last card and the view's edge.
    float margin = 0.25f;
    // World units per second.
    float speed = 10.0f;

    void Start() override;
    void LateUpdate() override;

  private:
    float homeX_ = 0;
};
