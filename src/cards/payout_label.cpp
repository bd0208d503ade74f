#include "cards/payout_label.h"

#include "platform/game_object.h"
#include "platform/render/text_label.h"
#include "profile/profile_rules.h"

void PayoutLabel::LateUpdate() {
    auto* label = GetComponent<TextLabel>();
    if (label == nullptr || !table) return;
    label->text = prefix + ProfileRules::WholeNumber(table->coins * multiplier);
}
