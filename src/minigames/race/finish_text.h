#pragma once

#include "platform/behaviour.h"
#include "platform/prefab.h"
#include "platform/ref.h"

class Game;
class Horse;

// Makes six finish labels under its object, each reading a horse's place and name, when the
// scene starts; in a scene without a race it only says so.
class FinishText : public Behaviour {
  public:
    Ref<Game> game;
    Ref<Horse> horse;
    // The label template; its child "Textfinis" carries the text.
    Prefab finishLabel;

    void Start() override;

    static constexpr int kLabels = 6;
};
