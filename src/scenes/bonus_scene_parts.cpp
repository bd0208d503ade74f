#include "scenes/bonus_scene_parts.h"

#include "platform/audio/audio_source.h"
#include "platform/render/sprite.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"
#include "sounds/sound_bank.h"

namespace BonusParts {
namespace {
GameObject& Widget(const std::string& name, Vector2 centre, Vector2 size, Transform* parent) {
    GameObject& object = CreateGameObject(name, parent);
    auto& rect = object.AddComponent<UIRect>();
    rect.position = centre;
    rect.size = size;
    return object;
}
}  // namespace

UIImage& Image(const std::string& name, const std::string& art, Vector2 centre, Vector2 size,
               int order, Transform* parent) {
    auto& image = Widget(name, centre, size, parent).AddComponent<UIImage>();
    image.sprite = Sprite::Load(art);
    image.sortingOrder = order;
    return image;
}

UIText& Text(const std::string& name, const std::string& text, Vector2 centre, Vector2 size,
             int fontSize, Color color, int order, Transform* parent, FontStyle style) {
    auto& label = Widget(name, centre, size, parent).AddComponent<UIText>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    label.style = style;
    label.outline = true;
    label.sortingOrder = order;
    return label;
}

UIButton& Button(const std::string& name, const std::string& art, const std::string& caption,
                 Vector2 centre, Vector2 size, int order, Transform* parent,
                 std::function<void()> action) {
    UIImage& image = Image(name, art, centre, size, order, parent);
    GameObject& object = image.gameObject();
    if (!caption.empty()) {
        // Children sit relative to the button's top-left corner.
        Text("Caption", caption, {size.x / 2, size.y / 2 - 2}, size,
             static_cast<int>(size.y * 0.42f), Color::white(), order + 1, &object.transform());
    }
    auto& click = object.AddComponent<AudioSource>();
    click.playOnAwake = false;
    click.clip = &SoundBank::Get("button");
    auto& button = object.AddComponent<UIButton>();
    button.onClick.AddListener([source = Ref<AudioSource>(&click), action = std::move(action)] {
        if (source) source->Play();
        if (action) action();
    });
    return button;
}
}  // namespace BonusParts
