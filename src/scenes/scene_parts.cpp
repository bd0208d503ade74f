#include "scenes/scene_parts.h"

#include <utility>

#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"
#include "slots/panel_button.h"

namespace SceneParts {

Vector2 ViewSize() {
    return {Pixels(kViewWidth), Pixels(kViewHeight)};
}

Vector3 View::Point(float px, float py, float z) const {
    return {centre.x + (px - kViewWidth / 2) / kPixelsPerUnit,
            centre.y + (kViewHeight / 2 - py) / kPixelsPerUnit, centre.z + z};
}

Camera& ViewCamera(const std::string& name, const View& view, Transform* parent) {
    GameObject& object = CreateGameObject(name, parent);
    object.transform().SetPosition(view.centre + Vector3(0, 0, kCameraZ));
    auto& camera = object.AddComponent<Camera>();
    camera.orthographicSize = kCameraSize;
    return camera;
}

Camera& MainCamera(Color background) {
    Camera& camera = ViewCamera("Main Camera", kMainView);
    camera.gameObject().tag = "MainCamera";
    camera.backgroundColor = background;
    return camera;
}

SpriteRenderer& Picture(const std::string& name, const std::string& art, Vector3 at, int order,
                        Transform* parent) {
    GameObject& object = CreateGameObject(name, parent);
    object.transform().SetPosition(at);
    auto& renderer = object.AddComponent<SpriteRenderer>();
    renderer.sprite = Sprite::Load(art);
    renderer.sortingOrder = order;
    return renderer;
}

TextLabel& Label(const std::string& name, Vector3 at, float height, FontStyle style, int order,
                 Transform* parent) {
    GameObject& object = CreateGameObject(name, parent);
    object.transform().SetPosition(at);
    auto& label = object.AddComponent<TextLabel>();
    label.fontSize = height;
    label.style = style;
    label.alignment = TextAlignment::Center;
    label.anchor = TextAnchor::MiddleCenter;
    label.sortingOrder = order;
    return label;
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

GameObject& CaptionButton(const std::string& name, const std::string& art,
                          const std::string& caption, Vector3 at, float widthPx,
                          float captionHeight, int order, Transform* parent,
                          std::function<void()> action) {
    SpriteRenderer& pill = Picture(name, art, at, order, parent);
    GameObject& button = pill.gameObject();
    const Vector2 drawn{Pixels(widthPx), pill.sprite->worldSize().y};
    pill.drawSize = drawn;
    button.AddComponent<BoxCollider>().size = drawn;
    button.AddComponent<PanelButton>().onPress = std::move(action);
    // The pills' highlight sits a little above their middle.
    TextLabel& text = Label("Caption", at + Vector3(0, Pixels(2), 0), captionHeight,
                            FontStyle::Bold, order + 1, &button.transform());
    text.text = caption;
    text.outline = true;
    return button;
}

void SetLayer(GameObject& object, int layer) {
    object.layer = layer;
    for (Transform* child : object.transform().children()) SetLayer(child->gameObject(), layer);
}

}  // namespace SceneParts
