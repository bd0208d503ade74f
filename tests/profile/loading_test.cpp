#include "platform/input.h"
#include "platform/physics/pointer_dispatch.h"
#include "platform/scene_manager.h"
#include "profile_fixture.h"
#include "scenes/loading_scene.h"

TEST_F(ProfileTest, TappingTheLoadingLogoClicks) {
    SceneManager::RegisterScene("Loading", BuildLoadingScene);
    SceneManager::RegisterScene("Brasswick", [] {});
    SceneManager::LoadImmediately("Loading");
    Frames(1);
    const auto logo = ScreenPointOfObject("Logo");
    ASSERT_TRUE(logo.has_value());
    EngineLoop::hooks().input = [&] {
        InputFeed::Press(*logo);
        PointerDispatch::Update();
    };
    Frames(1);
    EngineLoop::hooks().input = nullptr;
    EXPECT_TRUE(Played("button"));
}
