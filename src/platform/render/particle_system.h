#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "platform/math_types.h"
#include "platform/render/drawable.h"
#include "platform/render/texture_cache.h"

class Sprite;

// Sprite particles (a coin shower): emitted from a box around the object into a cone around
// direction, falling under gravity, spinning and fading over their lifetime. Particles live in
// world space, so moving the emitter leaves them where they are. The system has its own random
// generator: effects never consume the engine's seeded randomness.
class ParticleSystem : public Drawable {
  public:
    struct EmissionModule {
        bool enabled = true;
        // Particles per second while emitting.
        float rateOverTime = 10.0f;
    };
    struct Burst {
        // Seconds after Play (in every loop).
        float time = 0;
        int count = 0;
    };
    struct ColorOverLifetime {
        Color start = Color::white();
        Color end{1, 1, 1, 0};
    };

    ParticleSystem();
    ~ParticleSystem() override;

    EmissionModule emission;
    std::vector<Burst> bursts;
    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 2;
    float startSpeedMin = 2;
    float startSpeedMax = 4;
    // World size of a particle.
    float startSize = 0.5f;
    // Downward acceleration, world units per second squared.
    float gravity = 0;
    // Degrees per second, drawn per particle from this range.
    float rotationSpeedMin = 0;
    float rotationSpeedMax = 0;
    // Emission direction in the object's space and the cone's half angle in degrees.
    Vector3 direction{0, 1, 0};
    float spreadAngle = 0;
    // Size of the emitting box around the object (zero: a point).
    Vector2 shapeSize;
    const Sprite* sprite = nullptr;
    ColorOverLifetime colorOverLifetime;
    static constexpr int kDefaultMaxParticles = 200;
    int maxParticles = kDefaultMaxParticles;

    void Play();
    // Ends emission; live particles run out their lifetime.
    void Stop();
    void Clear();
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const;
    // True while particles remain or emission is on.
    bool isAlive() const;
    int particleCount() const { return static_cast<int>(particles_.size()); }
    void Seed(uint32_t seed) { random_.seed(seed); }

    void Awake() override;
    void Update() override;
    void Draw(const Camera& camera) override;

  private:
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age;
        float lifetime;
        float rotation;
        float rotationSpeed;
    };

    float Range(float low, float high);
    void Simulate(float dt);

    std::vector<Particle> particles_;
    std::minstd_rand random_;
    SpriteTexture texture_;
    bool playing_ = false;
    float elapsed_ = 0;
    float pending_ = 0;
    size_t nextBurst_ = 0;
};
