#include "minigames/wheel/chunk_slice.h"

#include <string>

#include "minigames/wheel/point_collider.h"
#include "minigames/wheel/spin_wheel.h"
#include "minigames/wheel/spin_wheel_setup.h"
#include "platform/game_object.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"

namespace Rotafex {
namespace {
constexpr double kPegStep = 0.1;
constexpr double kBlinkStep = 0.1;
constexpr size_t kChasedPegs = 3;
}  // namespace

int ChunkSlice::SiblingIndex() const {
    const Transform* parent = transform().parent();
    if (parent == nullptr) return 0;
    const auto& siblings = parent->children();
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i] == &transform()) return static_cast<int>(i);
    }
    return 0;
}

void ChunkSlice::Start() {
    myIndex = SiblingIndex();
    const auto& items = SpinWheelSetup::Instance().rewarItem;
    if (myIndex >= static_cast<int>(items.size())) return;
    const RewardItem& item = items[myIndex];
    rewardType = item.rewardType;
    if (SpriteRenderer* icon = iconSpRend.get()) icon->sprite = item.rewardSprite;
    if (TextLabel* value = valueText.get()) value->text = std::to_string(item.rewardQuantity);
}

void ChunkSlice::PaintPeg(size_t peg, int look) {
    SpinWheel* wheel = SpinWheel::Instance();
    if (wheel == nullptr || peg >= pointCollider.size() || !pointCollider[peg]) return;
    if (SpriteRenderer* sprite = pointCollider[peg]->pointSprite.get())
        sprite->sprite = wheel->pointSp[look];
}

Routine ChunkSlice::PointChase() {
    while (true) {
        for (size_t peg = 0; peg < kChasedPegs; ++peg) {
            if (peg > 0) PaintPeg(peg - 1, 0);
            PaintPeg(peg, 1);
            co_await Wait(kPegStep);
        }
        PaintPeg(kChasedPegs - 1, 0);
    }
}

Routine ChunkSlice::ChunkBlink() {
    while (true) {
        SpinWheel* wheel = SpinWheel::Instance();
        SpriteRenderer* background = spRend.get();
        if (wheel == nullptr || background == nullptr) co_return;
        background->sprite = wheel->chunkSp[1];
        co_await Wait(kBlinkStep);
        background->sprite = wheel->chunkSp[0];
        co_await Wait(kBlinkStep);
    }
}

void ChunkSlice::AnimatePoints(bool animate) {
    if (animate) {
        StartRoutine(PointChase());
        return;
    }
    StopAllRoutines();
    for (size_t peg = 0; peg < pointCollider.size(); ++peg) PaintPeg(peg, 0);
}

void ChunkSlice::AnimateChunkLoop(bool animate) {
    if (animate) {
        StartRoutine(ChunkBlink());
        return;
    }
    StopAllRoutines();
    SpinWheel* wheel = SpinWheel::Instance();
    if (SpriteRenderer* background = spRend.get(); background && wheel)
        background->sprite = wheel->chunkSp[0];
}

void ChunkSlice::OnTriggerEnter2D(Collider& /*other*/) {
    SpinWheel* wheel = SpinWheel::Instance();
    if (wheel == nullptr) return;
    if (SpriteRenderer* background = spRend.get()) background->sprite = wheel->chunkSp[1];
    wheel->SetSelectedReward(SiblingIndex());
}

void ChunkSlice::OnTriggerExit2D(Collider& /*other*/) {
    SpinWheel* wheel = SpinWheel::Instance();
    if (SpriteRenderer* background = spRend.get(); background && wheel)
        background->sprite = wheel->chunkSp[0];
}

}  // namespace Rotafex
