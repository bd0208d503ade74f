#include "minigames/memory/load_level_button.h"

#include "platform/scene_manager.h"

void Memory::LoadLevelButton::Back() {
    if (!LevelName.empty()) SceneManager::LoadScene(LevelName);
}
