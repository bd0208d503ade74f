#include "scenes/scene_parts.h"

#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"

namespace SceneParts {

Vector3 ViewToWorld(float px, float py, float z) {
    return {(px - 300) / 64.0f, (512 - py) / 64.0f, z};
}

Camera& MainCamera(Color background) {
    GameObject& object = CreateGameObject("Main Camera");
    object.tag = "MainCamera";
    object.transform().localPosition = {0, 0, -10};
    auto& camera = object.AddComponent<Camera>();
    camera.orthographicSize = 8;
    camera.backgroundColor = background;
    return camera;
}

SpriteRenderer& Picture(const std::string& name, const std::string& path, float px, float py,
                        int sortingOrder, Transform* parent) {
    GameObject& object = CreateGameObject(name, parent);
    object.transform().SetPosition(ViewToWorld(px, py));
    auto& renderer = object.AddComponent<SpriteRenderer>();
    renderer.sprite = Sprite::Load(path);
    renderer.sortingOrder = sortingOrder;
    return renderer;
}

UIText& Caption(const std::string& name, const std::string& text, float px, float py, int size,
                Color color) {
    GameObject& object = CreateGameObject(name);
    auto& rect = object.AddComponent<UIRect>();
    rect.position = {px, py};
    rect.size = {560, static_cast<float>(size) * 1.6f};
    auto& caption = object.AddComponent<UIText>();
    caption.text = text;
    caption.fontSize = size;
    caption.color = color;
    caption.style = FontStyle::Bold;
    caption.outline = true;
    return caption;
}

}  // namespace SceneParts
