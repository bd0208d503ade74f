#include "minigames/memory/memory_score_info.h"

#include <string>

#include "minigames/memory/logic.h"
#include "platform/audio/audio_source.h"
#include "platform/game_object.h"
#include "platform/ui/ui_text.h"

void MemoryScoreInfo::GameFinished() {
    if (auto* source = GetComponent<AudioSource>()) source->Play();
    GameObject* camera = GameObject::Find("Main Camera");
    logic = camera != nullptr ? camera->GetComponent<Logic>() : nullptr;
    if (endtexton) endtexton->SetActive(true);
    if (youWinText && logic) youWinText->text = std::to_string(logic->winScore) + " coins";
}

bool MemoryScoreInfo::ReceiveMessage(std::string_view name) {
    if (name != "GameFinished") return false;
    GameFinished();
    return true;
}
