#pragma once

#include <string_view>

#include "platform/behaviour.h"

// Hides its object (without destroying it) when its animation calls OnAnimEnd, the event a
// designer puts at the end of a clip.
class AnimExit : public Behaviour {
  public:
    void OnAnimEnd();
    bool ReceiveMessage(std::string_view name) override;
};
