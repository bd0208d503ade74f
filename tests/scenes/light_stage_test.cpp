#include <gtest/gtest.h>

#include <optional>

#include "effects/light_control.h"
#include "platform/engine_fixture.h"
#include "platform/game_object.h"
#include "platform/gui/gui_pass.h"
#include "platform/input.h"
#include "platform/render/light.h"
#include "platform/scene_manager.h"
#include "platform/world.h"
#include "scenes/light_stage_scene.h"

// The light stage with its GUI pass, its sliders dragged as a designer would.
class LightStageTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneManager::RegisterScene("Lights", BuildLightStageScene);
        SceneManager::RegisterScene("Loading", [] {});
        EngineLoop::hooks().input = [this] {
            if (press_) InputFeed::Press(*press_);
            if (release_) InputFeed::Release(*release_);
            press_.reset();
            release_.reset();
        };
        EngineLoop::hooks().gui = [] {
            GuiPass::BeginFrame();
            World::Get().RunGUI();
            GuiPass::EndFrame();
        };
        ASSERT_TRUE(SceneManager::LoadImmediately("Lights"));
        Frames(1);
        spot = GameObject::Find("Spotlight")->GetComponent<Light>();
    }
    // Presses at a GUI point (origin top-left) and lets go a frame later.
    void Drag(Vector2 gui) {
        const Vector2 at{gui.x, 1024 - gui.y};
        press_ = at;
        Frames(1);
        release_ = at;
        Frames(2);
    }
    Light* spot = nullptr;

  private:
    std::optional<Vector2> press_, release_;
};

TEST_F(LightStageTest, TheSlidersSetTheSpotlightsColourIntensityAndCone) {
    EXPECT_EQ(spot->color, LightControl::ColorPick(1));
    Drag({149, 90});
    EXPECT_EQ(spot->color, (Color{1, 0, 1}));
    Drag({51, 40});
    EXPECT_LT(spot->intensity, 0.05f);
    Drag({149, 140});
    EXPECT_GT(spot->spotAngle, 48);
}
