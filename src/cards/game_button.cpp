#include "cards/game_button.h"

#include "cards/card_game.h"
#include "platform/game_object.h"

void GameButton::OnMouseDown() {
    Transform* parent = transform().parent();
    if (auto* table = parent ? parent->gameObject().GetComponent<CardGame>() : nullptr)
        table->OnButton(Message);
}
