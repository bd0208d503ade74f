#pragma once

#include "platform/behaviour.h"

// Tells the Tenjin attribution service, when its scene starts, that the application has been
// installed or opened.
class TenjinEvents : public Behaviour {
  public:
    void Start() override;
    void TenjinConnect();
};
