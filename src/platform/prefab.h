#pragma once

#include <functional>
#include <string>

#include "platform/game_object.h"

// A template ("prefab"): a named builder of an object tree. Instantiate builds a copy named
// "<name>(Clone)"; its behaviours wake once the whole tree is built.
struct Prefab {
    std::string name;
    std::function<void(GameObject& root)> build;

    explicit operator bool() const { return static_cast<bool>(build); }
};

GameObject& Instantiate(const Prefab& prefab, Vector3 position = {}, Vector3 eulerAngles = {});
