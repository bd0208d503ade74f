#include "minigames/race/finish_text.h"

#include <string>

#include "minigames/race/game.h"
#include "minigames/race/horse.h"
#include "minigames/race/race_rules.h"
#include "platform/debug.h"
#include "platform/game_object.h"
#include "platform/ui/ui_text.h"
#include "platform/world.h"

void FinishText::Start() {
    game = FindObjectOfType<Game>();
    horse = FindObjectOfType<Horse>();
    if (!game) {
        Debug::Log("Prazna");
        return;
    }
    if (!horse || !finishLabel) return;
    const std::string text =
        std::to_string(horse->Place) + race::OrdinalSuffix(horse->Place) + horse->Name;
    for (int i = 0; i < kLabels; ++i) {
        GameObject& label = Instantiate(finishLabel);
        label.transform().SetParent(&transform(), false);
        if (Transform* child = label.transform().Find("Textfinis")) {
            if (auto* caption = child->gameObject().GetComponent<UIText>()) caption->text = text;
        }
    }
}
