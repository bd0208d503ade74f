#pragma once

#include "platform/behaviour.h"
#include "platform/math_types.h"
#include "platform/ref.h"

class GameObject;
class Transform;

// On the race camera: once the backed horse catches up with it, follows the horse along x,
// changing its own speed by at most 30 % a frame, and stops for good at the finish line.
class CameraFollowHorse : public Behaviour {
  public:
    Ref<Transform> HorseTransform;
    Vector3 tmpVec;
    bool startFollowing = false;
    float cameraSpeed = 5.0f;
    float maxSpeedChange = 0;
    float cameraSpeedChange = 0;
    float currentSpeedChange = 0;

    void Start() override;
    void Update() override;

  private:
    Ref<GameObject> finishLine_;
};
