#include "platform/render/particle_system.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/motion.h"
#include "platform/render/sdl_pixels.h"
#include "platform/time.h"
#include "platform/transform.h"

namespace {
constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;
constexpr uint32_t kLookSeed = 0x5eed;
constexpr float kFullTurn = 360;

Color LerpColor(Color a, Color b, float t) {
    return {Mathf::Lerp(a.r, b.r, t), Mathf::Lerp(a.g, b.g, t), Mathf::Lerp(a.b, b.b, t),
            Mathf::Lerp(a.a, b.a, t)};
}
}  // namespace

// The look of a shower is the same in every run until Seed says otherwise.
ParticleSystem::ParticleSystem() : random_(kLookSeed) {}

ParticleSystem::~ParticleSystem() = default;

float ParticleSystem::Range(float low, float high) {
    return std::uniform_real_distribution<float>(low, std::max(low, high))(random_);
}

void ParticleSystem::Awake() {
    particles_.reserve(static_cast<size_t>(std::max(0, maxParticles)));
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    playing_ = true;
    elapsed_ = 0;
    pending_ = 0;
    nextBurst_ = 0;
}

void ParticleSystem::Stop() {
    playing_ = false;
}

void ParticleSystem::Clear() {
    particles_.clear();
}

bool ParticleSystem::isEmitting() const {
    return playing_ && emission.enabled && (loop || elapsed_ < duration);
}

bool ParticleSystem::isAlive() const {
    return !particles_.empty() || isEmitting();
}

void ParticleSystem::Emit(int count) {
    const Matrix4x4 m = transform().localToWorldMatrix();
    Vector3 axis = m.MultiplyVector(direction);
    const float length = std::hypot(axis.x, axis.y);
    const float baseAngle = length > 0 ? std::atan2(axis.y, axis.x) : std::numbers::pi_v<float> / 2;
    for (int i = 0; i < count && particleCount() < maxParticles; ++i) {
        const float angle = baseAngle + Range(-spreadAngle, spreadAngle) * kDegrees;
        const float speed = Range(startSpeedMin, startSpeedMax);
        const Vector3 offset{Range(-0.5f, 0.5f) * shapeSize.x, Range(-0.5f, 0.5f) * shapeSize.y, 0};
        particles_.push_back({m.MultiplyPoint(offset),
                              {std::cos(angle) * speed, std::sin(angle) * speed, 0},
                              0,
                              startLifetime,
                              Range(0, kFullTurn),
                              Range(rotationSpeedMin, rotationSpeedMax)});
    }
}

void ParticleSystem::Simulate(float dt) {
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity.y -= gravity * dt;
        p.position = p.position + p.velocity * dt;
        p.rotation += p.rotationSpeed * dt;
        ++i;
    }
}

void ParticleSystem::Update() {
    const float dt = Time::deltaTime();
    Simulate(dt);
    if (!playing_) return;
    if (isEmitting()) {
        pending_ += emission.rateOverTime * dt;
        const int whole = static_cast<int>(pending_);
        pending_ -= static_cast<float>(whole);
        Emit(whole);
    }
    const float before = elapsed_;
    elapsed_ += dt;
    for (; nextBurst_ < bursts.size() && bursts[nextBurst_].time <= elapsed_; ++nextBurst_) {
        if (bursts[nextBurst_].time >= before) Emit(bursts[nextBurst_].count);
    }
    if (loop && duration > 0 && elapsed_ >= duration) {
        elapsed_ -= duration;
        nextBurst_ = 0;
    }
}

void ParticleSystem::Draw(const Camera& camera) {
    if (particles_.empty() || Motion::reduced()) return;
    const Vector2 ppu = camera.pixelsPerUnit();
    const float w = startSize * ppu.x;
    const float h = startSize * ppu.y;
    SDL_Texture* texture =
        texture_.For(sprite, static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h)));
    if (sprite != nullptr && texture == nullptr) return;
    // A quad a particle, each its own command: where a few particles change, only the pixels
    // around them are drawn again, not the span of them all.
    static constexpr std::array<int, 6> kQuad{0, 1, 2, 0, 2, 3};
    static constexpr float kCorners[4][2] = {
        {-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    std::array<SDL_Vertex, 4> quad{};
    for (const Particle& p : particles_) {
        const Color c = LerpColor(colorOverLifetime.start, colorOverLifetime.end,
                                  p.lifetime > 0 ? p.age / p.lifetime : 1);
        const SDL_Color color = SdlPixels::ColorOf(c);
        const Vector2 centre = camera.WorldToView(p.position);
        const float cs = std::cos(p.rotation * kDegrees);
        const float sn = std::sin(p.rotation * kDegrees);
        for (size_t k = 0; k < quad.size(); ++k) {
            const float x = kCorners[k][0] * w;
            const float y = kCorners[k][1] * h;
            quad[k] = {{centre.x + x * cs - y * sn, centre.y + x * sn + y * cs},
                       color,
                       {kCorners[k][0] + 0.5f, kCorners[k][1] + 0.5f}};
        }
        DrawList::Geometry(texture, quad.data(), static_cast<int>(quad.size()), kQuad.data(),
                           static_cast<int>(kQuad.size()));
    }
}
