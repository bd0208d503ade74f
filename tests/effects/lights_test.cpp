/*
 * Each test puts a Light on a fresh object beside the component under test, runs a set number of
 * frames and reads the Light back. StrobeLight is checked through the light's enabled state over
 * time, LightControl through the values it copies. Thirty frames make up 0.5 s here, so the frame
 * counts follow from the strobe's `time`.
 */
#include <gtest/gtest.h>

#include "effects/light_control.h"
#include "effects/strobe_light.h"
#include "platform/engine_fixture.h"
#include "platform/game_object.h"
#include "platform/render/light.h"
#include "platform/render/motion.h"

class EffectLightsTest : public EngineTest {
  protected:
    Light& Lamp(LightType type = LightType::Point) {
        auto& light = CreateGameObject("Lamp").AddComponent<Light>();
        light.type = type;
        return light;
    }
};

// Dark for `time`, lit for `time`, over and over, from the first frame; stopped by its name.
TEST_F(EffectLightsTest, AStrobeLightStartsDarkAndBlinksEveryPhase) {
    Light& light = Lamp();
    auto& strobe = light.gameObject().AddComponent<StrobeLight>();
    strobe.time = 0.5f;
    Frames(1);
    EXPECT_FALSE(light.enabled());
    EXPECT_TRUE(strobe.IsRoutineRunning("Flicker"));
    // The checks fall on frames 29 and 31, either side of the first switch, so a shift of one
    // frame in rounding does not matter.
    Frames(28);
    EXPECT_FALSE(light.enabled());
    Frames(2);
    EXPECT_TRUE(light.enabled());
    Frames(30);
    EXPECT_FALSE(light.enabled());
    Frames(30);
    EXPECT_TRUE(light.enabled());
    strobe.StopRoutine("Flicker");
    Frames(60);
    EXPECT_TRUE(light.enabled());
}

// Reduced motion: the phases go on, the light stays on.
TEST_F(EffectLightsTest, UnderReducedMotionAStrobeLightStaysLit) {
    Light& light = Lamp();
    auto& strobe = light.gameObject().AddComponent<StrobeLight>();
    // Set before the first frame, or the first dark phase would show. The 90 frames below span two
    // dark phases, 1 to 30 and 61 to 90.
    Motion::SetReduced(true);
    for (int frame = 0; frame < 90; ++frame) {
        Frames(1);
        EXPECT_TRUE(light.enabled()) << frame;
    }
    EXPECT_TRUE(strobe.IsRoutineRunning("Flicker"));
    Motion::SetReduced(false);
    // The next dark phase is dark again.
    Frames(31);
    // Frame 121 opens the third dark phase; the phases were counted on while motion was reduced.
    EXPECT_FALSE(light.enabled());
}

TEST_F(EffectLightsTest, ColorPickFollowsTheHueCircle) {
    struct Case {
        float c;
        Color expected;
    };
    // One unit of `c` is a sixth of the circle: 2.5 lies halfway from green at 2 to cyan at 3, so
    // blue is 0.5.
    const Case cases[] = {
        {0, {1, 0, 0}},       {0.5f, {1, 0.5f, 0}}, {1, {1, 1, 0}},       {1.5f, {0.5f, 1, 0}},
        {2.5f, {0, 1, 0.5f}}, {3.5f, {0, 0.5f, 1}}, {4.5f, {0.5f, 0, 1}}, {5, {1, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.c);
        const Color color = LightControl::ColorPick(c.c);
        EXPECT_FLOAT_EQ(color.r, c.expected.r);
        EXPECT_FLOAT_EQ(color.g, c.expected.g);
        EXPECT_FLOAT_EQ(color.b, c.expected.b);
        EXPECT_FLOAT_EQ(color.a, 1);
    }
}

TEST_F(EffectLightsTest, LightControlDrivesItsLightAndOnlyASpotsCone) {
    Light& point = Lamp();
    auto& control = point.gameObject().AddComponent<LightControl>();
    control.light_intensity = 0.8f;
    control.light_color = 2.5f;
    control.light_spotangle = 45;
    Frames(1);
    EXPECT_FLOAT_EQ(point.intensity, 0.8f);
    EXPECT_EQ(point.color, (Color{0, 1, 0.5f}));
    // A point light keeps the angle it had; the 45 is not copied.
    EXPECT_FLOAT_EQ(point.spotAngle, 30);
    point.type = LightType::Spot;
    // The new type counts from the next frame, so it must not be read just once at the start.
    Frames(1);
    EXPECT_FLOAT_EQ(point.spotAngle, 45);
}
