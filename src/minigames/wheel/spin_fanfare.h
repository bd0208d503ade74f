#pragma once

#include "platform/behaviour.h"
#include "platform/ref.h"

class AudioClip;
class AudioSource;
class UIImage;

namespace Rotafex {

class SpinWheel;

// The show around a spin, watching the wheel: a wind-up sound as it starts, a jingle as it
// stops, and the won item's picture on the result panel. An item that pays no coins also gets
// its name there, where the panel would otherwise still show the last coin change.
class SpinFanfare : public Behaviour {
  public:
    Ref<SpinWheel> wheel;
    Ref<AudioSource> audioSource;
    const AudioClip* spinSound = nullptr;
    const AudioClip* prizeSound = nullptr;
    Ref<UIImage> prizeIcon;

    void Update() override;

  private:
    void ShowPrize();
    bool wasSpinning_ = false;
};

}  // namespace Rotafex
