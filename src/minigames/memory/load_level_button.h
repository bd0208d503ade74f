#pragma once

#include <string>

#include "platform/behaviour.h"

namespace Memory {
// The memory match's way back: its button loads the scene named by the designer.
class LoadLevelButton : public Behaviour {
  public:
    std::string LevelName;

    void Back();
};
}  // namespace Memory
