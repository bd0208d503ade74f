#include "effects/anim_exit.h"

#include "platform/game_object.h"

void AnimExit::OnAnimEnd() {
    gameObject().SetActive(false);
}

bool AnimExit::ReceiveMessage(std::string_view name) {
    if (name != "OnAnimEnd") return false;
    OnAnimEnd();
    return true;
}
