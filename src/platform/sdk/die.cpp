#include "platform/sdk/die.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/sprite_renderer.h"

namespace {
constexpr float kRestSpeed = 0.02f;
constexpr float kRestSpin = 3;
// The impact speed at which a hit sounds at full volume.
constexpr float kLoudHit = 8;

float Length(Vector2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

Vector2 Place(const Transform& transform) {
    const Vector3 p = transform.position();
    return {p.x, p.y};
}
}  // namespace

void Die::Awake() {
    Show(shown_);
    // At rest until thrown: without drag, whatever nudged it first would keep it creeping.
    if (auto* body = GetComponent<Rigidbody2D>()) {
        body->drag = settledDrag;
        body->angularDrag = settledDrag;
    }
}

void Die::Show(int face) {
    shown_ = face;
    if (auto* renderer = GetComponent<SpriteRenderer>()) renderer->sprite = faces[face - 1];
}

void Die::Throw(int value, Vector2 velocity, float spinDegreesPerSecond, uint64_t lookSeed) {
    value_ = std::clamp(value, 1, kFaces);
    look_.SetSeed(lookSeed);
    tumbling_ = true;
    travelled_ = 0;
    lastPlace_ = Place(transform());
    if (auto* body = GetComponent<Rigidbody2D>()) {
        body->drag = rollingDrag;
        body->angularDrag = rollingDrag;
        body->SetVelocity(velocity);
        body->SetAngularVelocity(spinDegreesPerSecond);
    }
}

bool Die::resting() const {
    const auto* body = GetComponent<Rigidbody2D>();
    return !tumbling_ && (body == nullptr || (Length(body->velocity()) < kRestSpeed &&
                                              std::fabs(body->angularVelocity()) < kRestSpin));
}

void Die::Update() {
    if (!tumbling_) return;
    const Vector2 place = Place(transform());
    travelled_ += Length(place - lastPlace_);
    lastPlace_ = place;
    auto* body = GetComponent<Rigidbody2D>();
    if (body == nullptr || Length(body->velocity()) < settleSpeed) {
        // The last roll over an edge turns up the drawn value.
        tumbling_ = false;
        Show(value_);
        if (body) {
            body->drag = settledDrag;
            body->angularDrag = settledDrag;
        }
        return;
    }
    if (travelled_ < flipDistance) return;
    travelled_ = 0;
    // Any face but the one up now.
    Show(1 + (shown_ + look_.Range(0, kFaces - 1)) % kFaces);
}

void Die::OnCollisionEnter2D(Collider& other) {
    auto* source = GetComponent<AudioSource>();
    auto* body = GetComponent<Rigidbody2D>();
    if (source == nullptr || body == nullptr || hitClip == nullptr) return;
    Vector2 relative = body->velocity();
    if (auto* theirs = other.attachedRigidbody()) relative = relative - theirs->velocity();
    const float volume = std::min(1.0f, Length(relative) / kLoudHit);
    if (volume > 0.05f) source->PlayOneShot(hitClip, volume);
}
