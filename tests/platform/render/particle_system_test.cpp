/*
 * Runs a particle system frame by frame and checks how long it lives, how many particles it holds
 * and what it draws. Each test takes the same emitter and overrides fields before running frames.
 * The expected counts rest on 60 frames making a second.
 */
#include "platform/render/particle_system.h"

#include <gtest/gtest.h>

#include "platform/random.h"
#include "platform/render/render_fixture.h"
#include "platform/render/sprite.h"

class ParticleSystemTest : public RenderTest {
  protected:
    ParticleSystem& Shower() {
        GameObject& object = CreateGameObject("coinShower");
        auto& system = object.AddComponent<ParticleSystem>();
        system.emission.rateOverTime = 60;
        system.startLifetime = 0.5f;
        system.startSize = 0.5f;
        system.gravity = 9.8f;
        system.sprite = Sprite::Load(SquareSvg("coin", "#ffcc00", 32));
        return system;
    }
};

TEST_F(ParticleSystemTest, StaysAliveUntilEmissionIsOffAndTheLastParticleExpires) {
    auto& system = Shower();
    Frames(30);
    EXPECT_TRUE(system.isAlive());
    EXPECT_GT(system.particleCount(), 20);
    EXPECT_LE(system.particleCount(), 32);
    // Particles last 0.5 s, about 30 frames: after 10 more the younger ones remain, after 35 none.
    system.emission.enabled = false;
    Frames(10);
    EXPECT_TRUE(system.isAlive());
    EXPECT_GT(system.particleCount(), 0);
    Frames(25);
    EXPECT_EQ(system.particleCount(), 0);
    EXPECT_FALSE(system.isAlive());
    system.emission.enabled = true;
    Frames(2);
    EXPECT_TRUE(system.isAlive());
}

TEST_F(ParticleSystemTest, BurstsCapAndNonLoopingRunsEnd) {
    auto& system = Shower();
    system.emission.rateOverTime = 0;
    // The burst falls due at 0.1 s, frame 6, and asks for 50, of which the cap admits 40; living 1
    // s, they are gone by about frame 66 of the 68 run.
    system.bursts = {{0.1f, 50}};
    system.maxParticles = 40;
    system.loop = false;
    system.duration = 0.2f;
    system.startLifetime = 1;
    Frames(8);
    EXPECT_EQ(system.particleCount(), 40);
    Frames(60);
    EXPECT_FALSE(system.isAlive());
}

TEST_F(ParticleSystemTest, FallsUnderGravityAndDraws) {
    auto& system = Shower();
    system.emission.rateOverTime = 0;
    system.startSpeedMin = system.startSpeedMax = 0;
    system.startLifetime = 10;
    system.colorOverLifetime = {Color::white(), Color::white()};
    system.Emit(1);
    Frames(1);
    // A 0.5-unit coin at the view centre.
    EXPECT_TRUE(Near(PixelAt(300, 513), {255, 204, 0, 255}, 10));
    // Half a second of fall is about 9.8 × 0.5² / 2 = 1.2 units, or 78 pixels, well past the
    // coin's 16-pixel half height.
    Frames(30);
    EXPECT_TRUE(Near(PixelAt(300, 513), kBackground));
}

TEST_F(ParticleSystemTest, DoesNotDrawOnTheEngineRandomness) {
    Random::InitState(7);
    const int expected = Random::Range(0, 1000000);
    // Seeded alike again, so a single draw by the system would shift the next value off the
    // expected one.
    Random::InitState(7);
    auto& system = Shower();
    system.spreadAngle = 30;
    system.startSpeedMin = 1;
    Frames(20);
    EXPECT_EQ(Random::Range(0, 1000000), expected);
}
