/*
 * Runs one clip at a time on the game object. Play rewinds the clock, and each Update advances it,
 * wraps it into the clip and applies the pose found there. The current clip is a pointer into the
 * list of states, so code that changes the list has to look the clip up again.
 */
#include "platform/animation/animator.h"

#include "platform/time.h"

void Animator::AddState(AnimationClip clip) {
    // Copied, because the erase below may destroy the very clip that is playing. Its replacement
    // then carries on at the same elapsed time.
    const std::string playing = current_ != nullptr ? current_->name : std::string();
    std::erase_if(states_, [&clip](const AnimationClip& c) { return c.name == clip.name; });
    states_.push_back(std::move(clip));
    // The vector may have moved its clips.
    current_ = playing.empty() ? nullptr : State(playing);
}

const AnimationClip* Animator::State(std::string_view name) const {
    for (const AnimationClip& clip : states_) {
        if (clip.name == name) return &clip;
    }
    return nullptr;
}

bool Animator::Play(std::string_view state) {
    const AnimationClip* found = State(state);
    if (found == nullptr) return false;
    current_ = found;
    elapsed_ = 0;
    current_->SampleAnimation(gameObject(), 0);
    return true;
}

bool Animator::IsPlaying(std::string_view state) const {
    return current_ != nullptr && current_->name == state;
}

float Animator::stateTime() const {
    return current_ != nullptr ? current_->WrapTime(static_cast<float>(elapsed_)) : 0;
}

void Animator::Awake() {
    if (!defaultState.empty()) Play(defaultState);
}

void Animator::Update() {
    if (current_ == nullptr) return;
    elapsed_ += static_cast<double>(Time::deltaTime()) * speed;
    // A negative speed runs the clip backwards only as far as its beginning.
    if (elapsed_ < 0) elapsed_ = 0;
    current_->SampleAnimation(gameObject(), stateTime());
}
