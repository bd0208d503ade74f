#include "cards/payout_label.h"

#include <cmath>

#include "platform/game_object.h"
#include "platform/number_text.h"
#include "platform/render/text_label.h"

void PayoutLabel::LateUpdate() {
    auto* label = GetComponent<TextLabel>();
    if (label == nullptr || !table) return;
    label->text = prefix + ShortNumberText(std::round(table->coins * multiplier), room);
}
