#pragma once

#include <string>

#include "profile/scene_names.h"

// The slot-machine scene the card table returns to.
struct DefData {
    static inline std::string mainScene = SceneNames::kBrasswick;
};
