#pragma once

#include <array>

#include "platform/behaviour.h"
#include "platform/math_types.h"
#include "platform/random.h"

class AudioClip;
class Sprite;

// One die of the dice roller, seen from above: its object carries a dynamic Rigidbody2D, a
// collider and a SpriteRenderer showing the face up. Thrown, it tumbles for the eye (the face up
// changes every flipDistance it travels) until it slows down to settleSpeed; from then on it
// shows the value it was thrown with and slides to rest on the felt.
class Die : public Behaviour {
  public:
    static constexpr int kFaces = 6;
    // One to six pips.
    std::array<const Sprite*, kFaces> faces{};
    const AudioClip* hitClip = nullptr;
    float flipDistance = 0.9f;
    float settleSpeed = 1.2f;
    // Felt drag, linear and angular, while tumbling and once settled (per second).
    float rollingDrag = 1.1f;
    float settledDrag = 4.5f;

    void Awake() override;
    void Update() override;
    void OnCollisionEnter2D(Collider& other) override;

    // Sets off at the velocity and spin to come to rest showing value (1 to 6).
    void Throw(int value, Vector2 velocity, float spinDegreesPerSecond, uint64_t lookSeed);
    int value() const { return value_; }
    bool tumbling() const { return tumbling_; }
    bool resting() const;

  private:
    void Show(int face);

    int value_ = 1;
    int shown_ = 1;
    bool tumbling_ = false;
    float travelled_ = 0;
    Vector2 lastPlace_;
    // Only the look of the tumble draws from it, so the engine's generator is untouched.
    RandomGenerator look_;
};
