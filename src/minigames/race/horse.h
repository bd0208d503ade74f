#pragma once

#include <limits>
#include <string>

#include "minigames/race/sphere2.h"
#include "platform/behaviour.h"
#include "platform/math_types.h"
#include "platform/ref.h"

class Animator;
class Game;
class GameObject;
class TrackManager;

// One runner of the race. Its target speed changes at random moments from the scene's start;
// once the race runs it eases towards that speed along +x, stops at the end of the track, and
// knows how much of the course (start line to finish line, nose first) it has covered.
class Horse : public Behaviour {
  public:
    static constexpr int kNoPlace = std::numeric_limits<int>::max();

    Color MinimapColor;
    float Velocity = 0;
    float AnimationSpeedDelta = 0.5f;
    int Place = kNoPlace;
    std::string Name;
    Vector3 newPos;
    Ref<Animator> animator;
    Ref<Game> game;
    Sphere2 collisionSphere;
    Ref<TrackManager> trackManager;
    float trackCompletionPercentage = 0;
    float newVelocity = 0;

    float TrackCompletionPercentage() const { return trackCompletionPercentage; }
    Routine velocityRandomizer();

    void Start() override;
    void Update() override;

    static constexpr float kSlowest = 1.75f, kFastest = 4;
    static constexpr float kShortestPace = 1.15f, kLongestPace = 3.25f;

  private:
    Ref<GameObject> startLine_, finishLine_;
};
