#include <gtest/gtest.h>

#include "minigames/bonus_scene_fixture.h"
#include "scenes/leaderboard_scene.h"

namespace {

bool SameColour(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// The leaderboard is drawn by the GUI pass, after every camera: it must leave the profile's top
// bar in view, as the slot machine's win-bet button leads there with the bar shown.
TEST_F(BonusSceneTest, TheLeaderboardLeavesTheProfileBarInView) {
    CreateProfile();
    SceneManager::RegisterScene("LeaderBoardSampleScene", BuildLeaderboardScene);
    Load("LeaderBoardSampleScene");
    EnableRendering();
    Frames(1);
    // Points on the bar's wood, its coin plate and its experience frame.
    const Vector2 points[] = {{300, 8}, {150, 45}, {468, 40}};
    SDL_Color bar[3];
    for (int i = 0; i < 3; ++i) bar[i] = PixelAt(points[i].x, points[i].y);
    EnableGui();
    Frames(1);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(SameColour(PixelAt(points[i].x, points[i].y), bar[i]));
    }
}

}  // namespace
