#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/behaviour.h"

// Plays named clips on its object, one at a time, sampled each frame from the game clock.
// A clip that wraps Once stops after its last frame has been applied; ClampForever holds that
// frame and keeps playing until stopped. The clip's events are sent to the object (SendMessage)
// in the frame whose sample passes them, after the sample.
class Animation : public Behaviour {
  public:
    // Played when the component wakes, if set and playAutomatically is on.
    std::string defaultClip;
    bool playAutomatically = true;

    void AddClip(AnimationClip added);
    // Null when the component has no clip of that name.
    const AnimationClip* clip(std::string_view name) const;
    int GetClipCount() const { return static_cast<int>(clips_.size()); }

    // Starts the clip from its beginning (applying its first frame at once); false, and
    // nothing changes, when there is no such clip.
    bool Play(std::string_view name);
    bool Play() { return Play(defaultClip); }
    // Leaves the object where the clip had put it.
    void Stop();
    bool isPlaying() const { return playing_ != nullptr; }
    bool IsPlaying(std::string_view name) const;

    void Awake() override;
    void Update() override;

  private:
    std::vector<AnimationClip> clips_;
    const AnimationClip* playing_ = nullptr;
    double startedAt_ = 0;
    // How far into the play the last sample was; events after it are still to come.
    float sampledUpTo_ = 0;
};
