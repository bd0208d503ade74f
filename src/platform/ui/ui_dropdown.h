#pragma once

#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/math_types.h"
#include "platform/ref.h"
#include "platform/ui/ui_event.h"

class GameObject;
class Sprite;
class UIText;

// A retained drop-down over its object's UIRect and UIButton: the button shows the chosen
// option in captionText; a click opens the list of options under it, and a click on an entry
// chooses it and closes the list, a click anywhere else just closes it. Choosing an option
// other than the current one raises onValueChanged with its index.
class UIDropdown : public Behaviour {
  public:
    std::vector<std::string> options;
    Ref<UIText> captionText;
    UIEvent<int> onValueChanged;

    // The list's look. Entries are as high as the caption unless itemHeight is set.
    const Sprite* listSprite = nullptr;
    const Sprite* itemSprite = nullptr;
    Color itemColor = Color::white();
    Color selectedItemColor{1, 0.85f, 0.4f, 1};
    Color itemTextColor = Color::white();
    static constexpr int kDefaultItemFontSize = 20;
    static constexpr int kDefaultListSortingOrder = 100;
    int itemFontSize = kDefaultItemFontSize;
    float itemHeight = 0;
    float listPadding = 6.0f;
    // The open list draws from this order up, above the rest of the screen.
    int listSortingOrder = kDefaultListSortingOrder;

    int value() const { return value_; }
    // Clamped to the options; raises onValueChanged when the value changes.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    bool expanded() const { return static_cast<bool>(list_); }
    void Show();
    void Hide();

    void Awake() override;
    void Start() override;
    void OnDisable() override;

  private:
    void RefreshShownValue();
    void Choose(int index);

    int value_ = 0;
    Ref<GameObject> list_;
    Ref<GameObject> blocker_;
};
