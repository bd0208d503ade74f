/*
 * Sets up the leaderboard scene from two components: a client configured from the build settings,
 * and the screen that draws the board over its background. They are not linked by pointer here.
 */
#include "scenes/leaderboard_scene.h"

#include "leaderboard/leader_board_sample.h"
#include "platform/build_settings.h"
#include "platform/data_folder.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/sdk/leaderboard_client.h"
#include "scenes/scene_parts.h"

namespace {
// The GUI's reference area, close to the shape of the view under the profile's top bar, which it
// fills.
constexpr float kNativeWidth = 360;
constexpr float kNativeHeight = 560;
constexpr const char* kLocalBoardFile = "leaderboard.sqlite";
}  // namespace

void BuildLeaderboardScene() {
    SceneParts::MainCamera(Color::FromHex("#12060a"));

    // The object's name comes from the client's own constant, so the name is defined in one place.
    auto& client =
        CreateGameObject(LeaderboardClient::kObjectName).AddComponent<LeaderboardClient>();
    const GameSettings& settings = BuildSettings::Get();
    client.url = settings.leaderboardUrl;
    client.publicCode = settings.leaderboardPublicCode;
    client.privateCode = settings.leaderboardPrivateCode;
    // Without a data folder localBoardFile keeps its default; otherwise it becomes
    // leaderboard.sqlite inside that folder.
    if (!DataFolder::Get().empty()) client.localBoardFile = DataFolder::Get() / kLocalBoardFile;

    auto& screen = CreateGameObject("LeaderBoard").AddComponent<LeaderBoardSample>();
    screen.native_width = kNativeWidth;
    screen.native_height = kNativeHeight;
    screen.backGroundImage = Sprite::Load("art/leaderboard/background.svg");
}
