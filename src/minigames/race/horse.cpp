#include "minigames/race/horse.h"

#include "minigames/race/game.h"
#include "minigames/race/track_manager.h"
#include "platform/animation/animator.h"
#include "platform/game_object.h"
#include "platform/random.h"
#include "platform/time.h"

void Horse::Start() {
    newPos = transform().position();
    animator = gameObject().GetComponentInChildren<Animator>();
    startLine_ = GameObject::FindWithTag("StartLine");
    finishLine_ = GameObject::FindWithTag("FinishLine");
    StartRoutine(velocityRandomizer(), "velocityRandomizer");
}

Routine Horse::velocityRandomizer() {
    while (true) {
        newVelocity = Random::Range(kSlowest, kFastest);
        co_await Wait(Random::Range(kShortestPace, kLongestPace));
    }
}

void Horse::Update() {
    if (!game || !game->IsStarted) return;
    const float dt = Time::deltaTime();
    Velocity = Mathf::Lerp(Velocity, newVelocity, 0.5f * dt);
    newPos.x += Velocity * dt;
    transform().SetPosition(newPos);
    const float x = newPos.x;
    const Transform* parent = transform().parent();
    const float parentScale = parent != nullptr ? parent->localScale.x : 1;
    // Stops from the next frame; this frame still counts.
    if (trackManager && x >= trackManager->TrackWidth() * parentScale) SetEnabled(false);
    collisionSphere.Center = {x, newPos.y};
    if (animator) animator->speed = Velocity * AnimationSpeedDelta;
    if (!startLine_ || !finishLine_) return;
    const float start = startLine_->transform().position().x;
    const float length = finishLine_->transform().position().x - start;
    if (length <= 0) return;
    trackCompletionPercentage = Mathf::Clamp01((x - start + collisionSphere.Radius) / length);
}
