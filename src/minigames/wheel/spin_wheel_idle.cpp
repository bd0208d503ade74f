#include "minigames/wheel/chunk_slice.h"
#include "minigames/wheel/spin_wheel.h"
#include "platform/audio/audio_source.h"
#include "platform/render/sprite_renderer.h"

namespace Rotafex {
namespace {
constexpr double kLoopPause = 0.2;
constexpr double kChaseStep = 0.1;
}  // namespace

void SpinWheel::WheelAnimation(bool playAnim) {
    for (auto& slice : chunkSlices) {
        if (!slice) continue;
        slice->AnimatePoints(playAnim);
        if (SpriteRenderer* background = slice->spRend.get()) background->sprite = chunkSp[0];
    }
    if (playAnim) {
        StartRoutine(PlayLoopRoutine(chunkSp[0], chunkSp[1]));
    } else {
        StopAllRoutines();
    }
}

Routine SpinWheel::PlayLoopRoutine(const Sprite* sp1, const Sprite* sp2) {
    co_await Wait(kLoopPause);
    for (int i = 0; i < static_cast<int>(chunkSlices.size()); ++i) Paint(i, i % 2 == 0 ? sp1 : sp2);
    StartRoutine(PlayChunkPatternRoutineBack(0));
}

Routine SpinWheel::PlayChunkPatternRoutineBack(int index) {
    Paint(index, chunkSp[0]);
    co_await Wait(kChaseStep);
    Paint(index, chunkSp[1]);
    co_await NextFrame();
    StartRoutine(PlayChunkPatternRoutine(index + 1));
}

Routine SpinWheel::PlayChunkPatternRoutine(int index) {
    if (index >= static_cast<int>(chunkSlices.size())) {
        StartRoutine(PlayLoopRoutine(chunkSp[0], chunkSp[1]));
        co_return;
    }
    Paint(index, chunkSp[1]);
    co_await Wait(kChaseStep);
    Paint(index, chunkSp[0]);
    co_await NextFrame();
    StartRoutine(PlayChunkPatternRoutine(index + 1));
}

void SpinWheel::PlayHitClip() {
    for (auto& channel : audSource) {
        if (!channel || channel->isPlaying()) continue;
        channel->clip = pointHitSound;
        channel->Play();
        return;
    }
}

void SpinWheel::HitStart(SpriteRenderer* sp) {
    PlayHitClip();
    if (sp != nullptr) sp->sprite = pointSp[1];
}

void SpinWheel::HitEnd(SpriteRenderer* sp) {
    if (sp != nullptr) sp->sprite = pointSp[0];
}

}  // namespace Rotafex
