/*
 * Flips a switch and its sprite on release; SetOn is silent, and only OnMouseUp calls onChange.
 */
#include "options/panel_toggle.h"

#include "platform/game_object.h"
#include "platform/render/sprite_renderer.h"

void PanelToggle::SetOn(bool value) {
    on = value;
    if (auto* renderer = GetComponent<SpriteRenderer>()) renderer->sprite = on ? onImage : offImage;
}

void PanelToggle::OnMouseUp() {
    SetOn(!on);
    if (onChange) onChange(on);
}
