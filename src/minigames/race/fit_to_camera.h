#pragma once

#include "platform/behaviour.h"
#include "platform/ref.h"

class SpriteRenderer;

// On the race's background: scales it to fill the main camera's view and puts its left edge on
// the view's, once, when it is created.
class FitToCamera : public Behaviour {
  public:
    Ref<SpriteRenderer> BgSprite;

    void Awake() override;
};
