#pragma once

#include "platform/behaviour.h"
#include "platform/math_types.h"
#include "platform/ref.h"
#include "platform/ui/ui_event.h"

class UIImage;

// A clickable widget over its object's UIRect: a press and a release both inside it, while
// interactable, is a click. It tints its target image by state.
class UIButton : public Behaviour {
  public:
    Ref<UIImage> targetGraphic;
    ClickEvent onClick;
    bool interactable = true;
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool isPressed() const { return pressed_; }
    // The pointer went down on this button / came up (inside or not).
    void PointerDown();
    void PointerUp(bool inside);
    // Clicked as if by the pointer, if interactable.
    void Click();

    void Awake() override;
    void LateUpdate() override;

  private:
    void ApplyTint();
    bool pressed_ = false;
};
