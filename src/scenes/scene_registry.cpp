#include "scenes/scene_registry.h"

#include "platform/scene_manager.h"
#include "scenes/loading_scene.h"
#include "scenes/lobby_scene.h"
#include "scenes/profile_prefab.h"
#include "scenes/scene_parts.h"

void RegisterScenes() {
    SceneManager::RegisterScene("Loading", BuildLoadingScene);
    SceneManager::RegisterScene("Lobby", BuildLobbyScene);
    SceneManager::RegisterScene("Brasswick", [] {
        SceneParts::MainCamera(Color::FromHex("#120a06"));
        if (GameObject::Find("UserData(Clone)") == nullptr) Instantiate(ProfilePrefab());
    });
}
