#pragma once

#include <string>

#include "platform/behaviour.h"

// A table button: pressing its collider sends Message to the CardGame on its parent.
class GameButton : public Behaviour {
  public:
    std::string Message;

    void OnMouseDown() override;
};
