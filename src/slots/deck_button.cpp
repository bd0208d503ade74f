#include "slots/deck_button.h"

#include "platform/game_object.h"
#include "platform/render/sprite_renderer.h"
#include "profile/user_data.h"
#include "slots/vegas_slots.h"

void DeckButton::OnMouseDown() {
    auto* renderer = GetComponent<SpriteRenderer>();
    if (renderer == nullptr) return;
    for (const auto& [rest, pressed] : pressedImages) {
        if (renderer->sprite != rest) continue;
        atRest_ = rest;
        renderer->sprite = pressed;
        return;
    }
}

void DeckButton::OnMouseUp() {
    if (atRest_ != nullptr) {
        if (auto* renderer = GetComponent<SpriteRenderer>()) renderer->sprite = atRest_;
        atRest_ = nullptr;
    }
    if (!machine || !machine->userData || !onPress) return;
    const UserData& profile = *machine->userData;
    const bool inPlay = machine->spinning || profile.inBonusGame || profile.scatterSpinning ||
                        profile.scattersLeft > 0;
    if (guarded && inPlay) return;
    onPress();
}
