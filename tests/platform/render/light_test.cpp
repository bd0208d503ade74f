#include "platform/render/light.h"

#include <gtest/gtest.h>

#include "platform/render/render_fixture.h"

namespace {
int Brightness(SDL_Color c) {
    return c.r + c.g + c.b;
}
}  // namespace

// Lights on the dark background of the render fixture (64 pixels a unit, origin at the centre).
class LightTest : public RenderTest {
  protected:
    Light& Make(LightType type, Vector3 at, float range) {
        GameObject& object = CreateGameObject("Light");
        object.transform().localPosition = at;
        auto& light = object.AddComponent<Light>();
        light.type = type;
        light.range = range;
        return light;
    }
    // How much the light adds at a view pixel.
    int Lit(int x, int y) {
        Frames(1);
        return Brightness(PixelAt(x, y)) - Brightness(kBackground);
    }
};

TEST_F(LightTest, APointLightGlowsInItsColourOutToItsRangeAndFades) {
    Light& light = Make(LightType::Point, {0, 0, 0}, 2);
    light.color = {1, 0, 0};
    Frames(1);
    const SDL_Color centre = PixelAt(300, 512);
    EXPECT_GT(centre.r, 200);
    EXPECT_EQ(centre.g, kBackground.g);
    const int near = Lit(300 + 32, 512);
    const int far = Lit(300 + 96, 512);
    EXPECT_GT(near, far);
    EXPECT_GT(far, 0);
    EXPECT_EQ(Lit(300 + 140, 512), 0);
}

TEST_F(LightTest, IntensityAndTheComponentSwitchTurnItDown) {
    Light& light = Make(LightType::Point, {0, 0, 0}, 2);
    const int full = Lit(300, 512);
    light.intensity = 0.25f;
    const int quarter = Lit(300, 512);
    EXPECT_GT(quarter, 0);
    EXPECT_LT(quarter, full / 2);
    light.intensity = 1;
    light.SetEnabled(false);
    EXPECT_EQ(Lit(300, 512), 0);
    light.SetEnabled(true);
    light.intensity = 0;
    EXPECT_EQ(Lit(300, 512), 0);
}

// A spot shines down its object's local -y, as far as its range, as wide as its angle; turning
// the object turns the cone.
TEST_F(LightTest, ASpotLightsACone) {
    Light& spot = Make(LightType::Spot, {0, 4, 0}, 6);
    spot.spotAngle = 40;
    // Apex at view y 256; 2 units down the middle, and as far to the side.
    EXPECT_GT(Lit(300, 256 + 128), 0);
    EXPECT_EQ(Lit(300, 256 - 64), 0);
    EXPECT_EQ(Lit(300 + 128, 256 + 128), 0);
    spot.spotAngle = 120;
    EXPECT_GT(Lit(300 + 128, 256 + 128), 0);
    spot.spotAngle = 40;
    spot.transform().localEulerAngles = {0, 0, 90};
    // Local down now points to world +x.
    EXPECT_GT(Lit(300 + 128, 256), 0);
    EXPECT_EQ(Lit(300, 256 + 128), 0);
}
