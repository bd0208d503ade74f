#include "slots/deck_button.h"

#include "platform/game_object.h"
#include "platform/render/sprite_renderer.h"
#include "profile/user_data.h"
#include "slots/vegas_slots.h"

namespace {
const Color kPressed{0.75f, 0.75f, 0.75f, 1};
}  // namespace

void DeckButton::OnMouseDown() {
    if (!showsPress) return;
    if (auto* renderer = GetComponent<SpriteRenderer>()) renderer->color = kPressed;
}

void DeckButton::OnMouseUp() {
    if (showsPress) {
        if (auto* renderer = GetComponent<SpriteRenderer>()) renderer->color = Color::white();
    }
    if (!machine || !machine->userData || !onPress) return;
    const UserData& profile = *machine->userData;
    const bool inPlay = machine->spinning || profile.inBonusGame || profile.scatterSpinning ||
                        profile.scattersLeft > 0;
    if (guarded && inPlay) return;
    onPress();
}
