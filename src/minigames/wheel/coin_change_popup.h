#pragma once

#include "platform/behaviour.h"
#include "platform/math_types.h"
#include "platform/ref.h"

class UIText;

namespace Rotafex {

// The coin-change animation: each time its object is shown, its label rises and fades out, and
// then the object hides itself. A gain ("+ 500") shows in gainColor, a spend in spendColor.
class CoinChangePopup : public Behaviour {
  public:
    Ref<UIText> label;
    Color gainColor = Color::FromHex("#9dff7a");
    Color spendColor = Color::FromHex("#ff8a7a");
    float seconds = 1.4f;
    // View pixels risen over the whole animation.
    float rise = 46.0f;

    void OnEnable() override;
    void Update() override;

  private:
    Vector2 home_;
    bool homeKnown_ = false;
    float elapsed_ = 0;
};

}  // namespace Rotafex
