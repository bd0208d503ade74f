/*
 * Checks the reduced-motion switch by reading a pixel near the middle of the view with it off and
 * on. A frame is run before each reading, as the pixel shows only what was last drawn. The sprite
 * field and the particle count are read too, since the switch must leave them alone.
 */
#include "platform/render/motion.h"

#include <gtest/gtest.h>

#include "platform/render/particle_system.h"
#include "platform/render/render_fixture.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"

namespace {
class MotionTest : public RenderTest {
  protected:
    void TearDown() override {
        // The switch is static, so a test that ends with it on would hand it to the next one.
        Motion::SetReduced(false);
        RenderTest::TearDown();
    }
    static constexpr SDL_Color kLit{255, 240, 0, 255};
    static constexpr SDL_Color kDark{0, 0, 255, 255};
};

// The game changes the frames on time either way; only what is drawn holds still.
TEST_F(MotionTest, ReducedMotionDrawsAFlashFramesSteadyFrameInItsPlace) {
    const Sprite* lit = Sprite::Load(SquareSvg("flash", "#fff000", 64));
    const Sprite* dark = Sprite::Load(SquareSvg("flash", "#0000ff", 64));
    Motion::SetSteadyFrame(lit, dark);
    auto& renderer = CreateGameObject("Button").AddComponent<SpriteRenderer>();
    renderer.sprite = lit;
    Frames(1);
    EXPECT_EQ(PixelAt(300, 512), kLit);
    Motion::SetReduced(true);
    Frames(1);
    EXPECT_EQ(PixelAt(300, 512), kDark);
    EXPECT_EQ(renderer.sprite, lit);
    Motion::SetReduced(false);
    Frames(1);
    EXPECT_EQ(PixelAt(300, 512), kLit);
    // A null steady frame takes the pairing away, so the lit sprite is drawn even with motion
    // reduced.
    Motion::SetSteadyFrame(lit, nullptr);
    Motion::SetReduced(true);
    Frames(1);
    EXPECT_EQ(PixelAt(300, 512), kLit);
}

TEST_F(MotionTest, ReducedMotionDrawsNoParticlesWhileTheyLiveOnAsBefore) {
    auto& system = CreateGameObject("Shower").AddComponent<ParticleSystem>();
    system.emission.rateOverTime = 0;
    system.startSpeedMin = system.startSpeedMax = 0;
    system.startLifetime = 10;
    system.colorOverLifetime = {Color::white(), Color::white()};
    system.sprite = Sprite::Load(SquareSvg("particle", "#fff000", 32));
    // With the rate at 0 these three are the only particles, and their 10 s outlast the few frames
    // run.
    system.Emit(3);
    Motion::SetReduced(true);
    Frames(1);
    EXPECT_TRUE(Near(PixelAt(300, 513), kBackground));
    EXPECT_EQ(system.particleCount(), 3);
    EXPECT_TRUE(system.isAlive());
    Motion::SetReduced(false);
    Frames(1);
    EXPECT_TRUE(Near(PixelAt(300, 513), kLit, 10));
}
}  // namespace
