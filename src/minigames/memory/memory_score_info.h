#pragma once

#include <string_view>

#include "platform/behaviour.h"
#include "platform/ref.h"

class GameObject;
class Logic;
class UIText;

// The memory match's result panel under "UI Root": shown with the prize when the game ends.
class MemoryScoreInfo : public Behaviour {
  public:
    Ref<UIText> youWinText;
    Ref<GameObject> endtexton;
    Ref<Logic> logic;

    void GameFinished();
    bool ReceiveMessage(std::string_view name) override;
};
