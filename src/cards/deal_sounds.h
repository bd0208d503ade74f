#pragma once

#include <cstddef>

#include "cards/card_game.h"
#include "platform/behaviour.h"
#include "platform/ref.h"

class AudioClip;

// Gives the table's dealing its sounds, on this object's audio source: the swish of each card
// leaving the deck and the snap of it landing face up.
class DealSounds : public Behaviour {
  public:
    Ref<CardGame> table;
    const AudioClip* deal = nullptr;
    const AudioClip* flip = nullptr;

    void LateUpdate() override;

  private:
    size_t dealt_ = 0;
    Ref<Card> landing_;
};
