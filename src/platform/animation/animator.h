#pragma once

#include <string_view>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/behaviour.h"

// An animation controller: plays one state (a clip) at a speed that may change every frame.
// Its clock runs by the frame time times speed, so a new speed changes the pace without a jump
// in the pose; speed 0 holds the pose.
class Animator : public Behaviour {
  public:
    float speed = 1;
    // Played when the component wakes, if set.
    std::string defaultState;

    void AddState(AnimationClip clip);
    // Starts the state from its beginning (applying its first frame at once); false, and
    // nothing changes, when there is no such state.
    bool Play(std::string_view state);
    bool IsPlaying(std::string_view state) const;
    // Seconds into the current state, by its wrap mode.
    float stateTime() const;

    void Awake() override;
    void Update() override;

  private:
    const AnimationClip* State(std::string_view name) const;

    std::vector<AnimationClip> states_;
    const AnimationClip* current_ = nullptr;
    double elapsed_ = 0;
};
