#include "minigames/race/camera_follow_horse.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/time.h"

void CameraFollowHorse::Start() {
    finishLine_ = GameObject::FindWithTag("FinishLine");
}

void CameraFollowHorse::Update() {
    if (!HorseTransform) return;
    const float horseX = HorseTransform->position().x;
    const float dt = Time::deltaTime();
    tmpVec = transform().position();
    if (startFollowing) {
        // A paused clock gives no speed to aim at.
        if (dt > 0) {
            maxSpeedChange = cameraSpeed * 0.3f;
            currentSpeedChange =
                std::clamp((horseX - tmpVec.x) / dt - cameraSpeed, -maxSpeedChange, maxSpeedChange);
            cameraSpeed += currentSpeedChange;
            tmpVec.x += cameraSpeed * dt;
            transform().SetPosition(tmpVec);
        }
    } else if (horseX >= tmpVec.x) {
        startFollowing = true;
        tmpVec.x = horseX;
        transform().SetPosition(tmpVec);
    }
    if (finishLine_ && tmpVec.x >= finishLine_->transform().position().x) {
        tmpVec.x = finishLine_->transform().position().x;
        transform().SetPosition(tmpVec);
        SetEnabled(false);
    }
}
