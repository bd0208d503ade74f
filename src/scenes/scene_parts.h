#pragma once

#include <string>

#include "platform/game_object.h"

class Camera;
class SpriteRenderer;
class UIText;

// Small builders the scene files share. Positions are game-view pixels (600 × 1024, origin
// top-left) seen by a camera of size 8 at the world origin: 64 pixels per world unit.
namespace SceneParts {
Vector3 ViewToWorld(float px, float py, float z = 0);
Camera& MainCamera(Color background);
SpriteRenderer& Picture(const std::string& name, const std::string& path, float px, float py,
                        int sortingOrder, Transform* parent = nullptr);
UIText& Caption(const std::string& name, const std::string& text, float px, float py, int size,
                Color color);
}  // namespace SceneParts
