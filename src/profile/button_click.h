#pragma once

#include "platform/behaviour.h"
#include "platform/ref.h"

class GameObject;

// Plays the sound of another object when this object's collider is pressed.
class ButtonClick : public Behaviour {
  public:
    Ref<GameObject> SoundSource;

    void OnMouseDown() override;
};
