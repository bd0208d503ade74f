#pragma once

#include <vector>

#include "platform/behaviour.h"
#include "platform/ref.h"

class Sprite;
class SpriteRenderer;
class VegasSlots;

// The payline number boxes beside the reels: lit for the lines in play.
class LineNumberBoxes : public Behaviour {
  public:
    Ref<VegasSlots> machine;
    // One box per payline, in play order.
    std::vector<Ref<SpriteRenderer>> boxes;
    const Sprite* unlit = nullptr;
    const Sprite* lit = nullptr;

    void Update() override;
};
