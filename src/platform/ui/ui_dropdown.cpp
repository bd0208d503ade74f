#include "platform/ui/ui_dropdown.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/render/display.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"

namespace {
UIRect& Box(GameObject& object, Vector2 position, Vector2 size, Vector2 pivot) {
    auto& rect = object.AddComponent<UIRect>();
    rect.position = position;
    rect.size = size;
    rect.pivot = pivot;
    return rect;
}
}  // namespace

void UIDropdown::Awake() {
    if (auto* button = gameObject().GetComponent<UIButton>()) {
        button->onClick.AddListener([this] { expanded() ? Hide() : Show(); });
    }
}

void UIDropdown::Start() {
    SetValueWithoutNotify(value_);
}

void UIDropdown::SetValue(int index) {
    const int previous = value_;
    SetValueWithoutNotify(index);
    if (value_ != previous) onValueChanged.Invoke(value_);
}

void UIDropdown::SetValueWithoutNotify(int index) {
    value_ = std::clamp(index, 0, std::max(0, static_cast<int>(options.size()) - 1));
    RefreshShownValue();
}

void UIDropdown::RefreshShownValue() {
    if (UIText* caption = captionText.get()) {
        caption->text = value_ < static_cast<int>(options.size()) ? options[value_] : "";
    }
}

void UIDropdown::Choose(int index) {
    Hide();
    SetValue(index);
}

void UIDropdown::Show() {
    auto* own = gameObject().GetComponent<UIRect>();
    if (expanded() || own == nullptr || options.empty()) return;
    const Vector2 caption = own->size;
    const float entry = itemHeight > 0 ? itemHeight : caption.y;

    // A clear button over the whole view under the list: a click beside the list closes it.
    GameObject& blocker = CreateGameObject(gameObject().name + " Blocker");
    Box(blocker, {0, 0}, Display::ViewSize(), {0, 0});
    auto& shade = blocker.AddComponent<UIImage>();
    shade.color = Color::clear();
    shade.sortingOrder = listSortingOrder;
    blocker.AddComponent<UIButton>().onClick.AddListener([this] { Hide(); });
    blocker_ = &blocker;

    // Opens under the caption, as wide as it.
    GameObject& list = CreateGameObject(gameObject().name + " List", &transform());
    const float count = static_cast<float>(options.size());
    Box(list, {caption.x / 2, caption.y}, {caption.x, count * entry + 2 * listPadding}, {0.5f, 0});
    auto& panel = list.AddComponent<UIImage>();
    panel.sprite = listSprite;
    panel.sortingOrder = listSortingOrder + 1;
    list_ = &list;

    for (int i = 0; i < static_cast<int>(options.size()); ++i) {
        GameObject& item =
            CreateGameObject(gameObject().name + " Item " + std::to_string(i), &list.transform());
        Box(item, {caption.x / 2, listPadding + (static_cast<float>(i) + 0.5f) * entry},
            {caption.x - 2 * listPadding, entry}, {0.5f, 0.5f});
        auto& background = item.AddComponent<UIImage>();
        background.sprite = itemSprite;
        background.color = i == value_ ? selectedItemColor : itemColor;
        background.sortingOrder = listSortingOrder + 2;
        auto& label = item.AddComponent<UIText>();
        label.text = options[i];
        label.fontSize = itemFontSize;
        label.color = itemTextColor;
        label.sortingOrder = listSortingOrder + 3;
        item.AddComponent<UIButton>().onClick.AddListener([this, i] { Choose(i); });
    }
}

void UIDropdown::Hide() {
    if (GameObject* list = list_.get()) Destroy(list);
    if (GameObject* blocker = blocker_.get()) Destroy(blocker);
    list_ = nullptr;
    blocker_ = nullptr;
}

void UIDropdown::OnDisable() {
    Hide();
}
