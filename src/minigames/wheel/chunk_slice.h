#pragma once

#include <vector>

#include "minigames/wheel/reward_item.h"
#include "platform/behaviour.h"
#include "platform/ref.h"

class SpriteRenderer;
class TextLabel;

namespace Rotafex {

class PointCollider;

// One slice of the wheel: its reward icon and quantity, its background that lights while the
// pointer's trigger is on it, and its pegs (the chase lights the first three in turn).
class ChunkSlice : public Behaviour {
  public:
    Ref<SpriteRenderer> iconSpRend;
    Ref<SpriteRenderer> spRend;
    RewardType rewardType = RewardType::Coin;
    Ref<TextLabel> valueText;
    std::vector<Ref<PointCollider>> pointCollider;
    int myIndex = 0;

    void AnimatePoints(bool animate);
    // A blink of the background, for scene bindings.
    void AnimateChunkLoop(bool animate);

    void Start() override;
    void OnTriggerEnter2D(Collider& other) override;
    void OnTriggerExit2D(Collider& other) override;

  private:
    Routine PointChase();
    Routine ChunkBlink();
    void PaintPeg(size_t peg, int look);
    int SiblingIndex() const;
};

}  // namespace Rotafex
