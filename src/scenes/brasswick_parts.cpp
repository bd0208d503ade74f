/*
 * Turns view pixels into world positions and assembles sprites, centred labels and captioned
 * buttons as game objects. CaptionButton builds on SpriteObject and Label and puts the collider
 * and the press handler on the sprite's own object. SetLayer then moves a finished tree of objects
 * to one layer.
 */
#include "scenes/brasswick_parts.h"

#include "platform/physics/box_collider.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "slots/panel_button.h"

namespace Brasswick {

// Pixel (300, 512) is the view's centre and maps to (0, kCameraY). The y term is reversed because
// pixels count downwards and world units upwards.
Vector3 ViewPoint(float px, float py, float z) {
    return {(px - 300) / kPixelsPerUnit, kCameraY + (512 - py) / kPixelsPerUnit, z};
}

Vector3 BoardPoint(float px, float py, float z) {
    return ViewPoint(px, py, z) + Vector3(kBoardOffsetX, 0, 0);
}

GameObject& SpriteObject(const std::string& name, const char* art, Vector3 at, int order,
                         Transform* parent) {
    GameObject& object = CreateGameObject(name, parent);
    object.transform().SetPosition(at);
    auto& renderer = object.AddComponent<SpriteRenderer>();
    renderer.sprite = Sprite::Load(art);
    renderer.sortingOrder = order;
    return object;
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

GameObject& CaptionButton(const std::string& name, const char* art, const char* caption, Vector3 at,
                          float widthPx, float captionHeight, int order, Transform* parent,
                          std::function<void()> action) {
    GameObject& button = SpriteObject(name, art, at, order, parent);
    const Vector2 size = Sprite::Load(art)->worldSize();
    // The width is the caller's and the height the art's own; the collider takes the same size, so
    // the area that reacts matches the stretched picture.
    const Vector2 drawn{widthPx / kPixelsPerUnit, size.y};
    button.GetComponent<SpriteRenderer>()->drawSize = drawn;
    button.AddComponent<BoxCollider>().size = drawn;
    button.AddComponent<PanelButton>().onPress = std::move(action);
    // The pills' highlight sits a little above their middle.
    TextLabel& text = Label("Caption", at + Vector3(0, 2 / kPixelsPerUnit, 0), captionHeight,
                            FontStyle::Bold, order + 1, &button.transform());
    text.text = caption;
    text.outline = true;
    return button;
}

// Recurses through the children present now, so call it once the tree is complete.
void SetLayer(GameObject& object, int layer) {
    object.layer = layer;
    for (Transform* child : object.transform().children()) SetLayer(child->gameObject(), layer);
}

}  // namespace Brasswick
