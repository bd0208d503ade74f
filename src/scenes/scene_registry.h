#pragma once

#include "profile/scene_names.h"

// Registers every scene of the game with the scene manager.
void RegisterScenes();

// The loading screen creates the profile before anything else needs it.
inline constexpr const char* kFirstScene = SceneNames::kLoading;
