/*
 * Turns the pointer's place on a track into a whole percent and draws the knob, fill and text to
 * match. A press starts a drag, Update follows the held pointer, and the release follows it once
 * more. Only Follow calls onChange.
 */
#include "options/panel_slider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"

void PanelSlider::SetValue(int percent) {
    value = std::clamp(percent, 0, kMaxValue);
    const float share = static_cast<float>(value) / kMaxValue;
    const Vector3 centre = transform().position();
    // A track of width 4 centred at x 1 starts at -1, so 25 percent puts the knob at 0.
    const float left = centre.x - width / 2;
    if (knob) {
        knob->transform().SetPosition(
            Vector3(left + share * width, centre.y, knob->transform().position().z));
    }
    if (fill) {
        const Vector2 size = fill->drawSize.value_or(Vector2(width, 0));
        fill->drawSize = Vector2(share * width, size.y);
        fill->gameObject().SetActive(value > 0);
    }
    if (valueText) valueText->text = std::to_string(value) + " %";
}

void PanelSlider::OnMouseDown() {
    dragging_ = true;
    Follow();
}

void PanelSlider::OnMouseUp() {
    if (dragging_) Follow();
    dragging_ = false;
}

void PanelSlider::Update() {
    if (dragging_ && Input::GetMouseButton(0)) Follow();
}

void PanelSlider::Follow() {
    const Camera* camera = Camera::main();
    // A track without width would make the division below meaningless.
    if (camera == nullptr || width <= 0) return;
    const Vector3 pointer = camera->ScreenToWorldPoint(Input::mousePosition());
    const float left = transform().position().x - width / 2;
    const int percent =
        std::clamp(static_cast<int>(std::lround((pointer.x - left) / width * 100)), 0, 100);
    // Without this a pointer held still would report every frame.
    if (percent == value) return;
    SetValue(percent);
    if (onChange) onChange(value);
}
