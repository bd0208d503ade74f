#include "scenes/scene_registry.h"

#include "platform/scene_manager.h"

void RegisterScenes() {
    SceneManager::RegisterScene("Loading", [] {});
}
