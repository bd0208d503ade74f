#include "minigames/wheel/coin_change_popup.h"

#include "platform/game_object.h"
#include "platform/time.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"

namespace Rotafex {

void CoinChangePopup::OnEnable() {
    auto* rect = gameObject().GetComponent<UIRect>();
    if (rect != nullptr && !homeKnown_) {
        home_ = rect->position;
        homeKnown_ = true;
    }
    if (rect != nullptr) rect->position = home_;
    elapsed_ = 0;
    if (UIText* text = label.get())
        text->color = text->text.starts_with('+') ? gainColor : spendColor;
}

void CoinChangePopup::Update() {
    elapsed_ += Time::deltaTime();
    const float t = Mathf::Clamp01(elapsed_ / seconds);
    if (auto* rect = gameObject().GetComponent<UIRect>())
        rect->position = {home_.x, home_.y - rise * t};
    // Holds for the first half, then fades.
    if (UIText* text = label.get()) text->color.a = Mathf::Clamp01(2 - 2 * t);
    if (elapsed_ >= seconds) gameObject().SetActive(false);
}

}  // namespace Rotafex
