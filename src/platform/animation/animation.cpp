/*
 * Plays one clip at a time, posing the object each frame and sending the clip's events by name.
 * Play notes the start time; Update turns the time since then into a pose and into the stretch of
 * events just passed. playing_ points into clips_, so a change to that vector has to look the clip
 * up again.
 */
#include "platform/animation/animation.h"

#include "platform/game_object.h"
#include "platform/time.h"

void Animation::AddClip(AnimationClip added) {
    // Copied before the erase, which can destroy the playing clip. A replacement of the same name
    // carries on from the same start time.
    const std::string playingName = playing_ != nullptr ? playing_->name : std::string();
    std::erase_if(clips_, [&added](const AnimationClip& c) { return c.name == added.name; });
    clips_.push_back(std::move(added));
    // The vector may have moved its clips.
    playing_ = playingName.empty() ? nullptr : clip(playingName);
}

const AnimationClip* Animation::clip(std::string_view name) const {
    for (const AnimationClip& c : clips_) {
        if (c.name == name) return &c;
    }
    return nullptr;
}

bool Animation::Play(std::string_view name) {
    const AnimationClip* found = clip(name);
    if (found == nullptr) return false;
    playing_ = found;
    startedAt_ = Time::time();
    // An event at the very start comes with the first frame's sample.
    sampledUpTo_ = -1;
    playing_->SampleAnimation(gameObject(), 0);
    return true;
}

void Animation::Stop() {
    playing_ = nullptr;
}

bool Animation::IsPlaying(std::string_view name) const {
    return playing_ != nullptr && playing_->name == name;
}

void Animation::Awake() {
    if (playAutomatically && !defaultClip.empty()) Play(defaultClip);
}

void Animation::Update() {
    if (playing_ == nullptr) return;
    const AnimationClip* clip = playing_;
    const auto elapsed = static_cast<float>(Time::time() - startedAt_);
    clip->SampleAnimation(gameObject(), clip->WrapTime(elapsed));
    const float from = sampledUpTo_;
    sampledUpTo_ = elapsed;
    // Settled before the events go out: a called function may start a clip, and clearing playing_
    // afterwards would stop it.
    if (clip->Finished(elapsed)) playing_ = nullptr;
    for (const AnimationClip::Event* event : clip->EventsBetween(from, elapsed)) {
        gameObject().SendMessage(event->functionName);
        // A call that played another clip (or stopped this one) ends this play's events.
        if (playing_ != clip && playing_ != nullptr) return;
    }
}
