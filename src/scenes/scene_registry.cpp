#include "scenes/scene_registry.h"

#include "platform/scene_manager.h"
#include "scenes/blackjack_scene.h"
#include "scenes/brasswick_scene.h"
#include "scenes/dice_scene.h"
#include "scenes/leaderboard_scene.h"
#include "scenes/light_stage_scene.h"
#include "scenes/loading_scene.h"
#include "scenes/lobby_scene.h"
#include "scenes/memory_scene.h"
#include "scenes/race_scene.h"
#include "scenes/wheel_scene.h"

void RegisterScenes() {
    SceneManager::RegisterScene("Loading", BuildLoadingScene);
    SceneManager::RegisterScene("Lobby", BuildLobbyScene);
    SceneManager::RegisterScene("Brasswick", [] { BuildBrasswickScene(); });
    SceneManager::RegisterScene("memorygame_c#", [] { BuildMemoryScene(); });
    SceneManager::RegisterScene("demoDice", BuildDiceScene);
    SceneManager::RegisterScene("LeaderBoardSampleScene", BuildLeaderboardScene);
    SceneManager::RegisterScene("demo", BuildWheelScene);
    SceneManager::RegisterScene("HorseRaceGame", [] { BuildRaceScene(); });
    SceneManager::RegisterScene("Blackjack", BuildBlackjackScene);
    SceneManager::RegisterScene("Lights", BuildLightStageScene);
}
