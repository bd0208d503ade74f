#include "platform/ui/ui_button.h"

#include "platform/game_object.h"
#include "platform/ui/ui_image.h"

void UIButton::Awake() {
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<UIImage>();
    ApplyTint();
}

void UIButton::PointerDown() {
    pressed_ = interactable;
    ApplyTint();
}

void UIButton::PointerUp(bool inside) {
    const bool click = pressed_ && inside && interactable;
    pressed_ = false;
    ApplyTint();
    if (click) onClick.Invoke();
}

void UIButton::Click() {
    if (interactable && isActiveAndEnabled()) onClick.Invoke();
}

void UIButton::LateUpdate() {
    ApplyTint();
}

void UIButton::ApplyTint() {
    if (UIImage* image = targetGraphic.get()) {
        image->stateTint = !interactable ? disabledColor : (pressed_ ? pressedColor : normalColor);
    }
}
