#include "platform/ui/ui_dropdown.h"

#include <gtest/gtest.h>

#include "platform/input.h"
#include "platform/render/pointer_fixture.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"

// A three-option drop-down at the top of the view, played with real pointer taps.
class UIDropdownTest : public PointerRenderTest {
  protected:
    void SetUp() override {
        PointerRenderTest::SetUp();
        GameObject& object = CreateGameObject("Themes");
        auto& rect = object.AddComponent<UIRect>();
        rect.position = {300, 100};
        rect.size = {200, 40};
        object.AddComponent<UIImage>();
        object.AddComponent<UIButton>();
        GameObject& label = CreateGameObject("Label", &object.transform());
        label.AddComponent<UIRect>().size = {200, 40};
        caption = &label.AddComponent<UIText>();
        dropdown = &object.AddComponent<UIDropdown>();
        dropdown->options = {"Ruby", "Sapphire", "Emerald"};
        dropdown->captionText = caption;
        dropdown->onValueChanged.AddListener([this](int value) { changes.push_back(value); });
        dropdown->itemHeight = 30;
        Frames(1);
    }
    // A press and a release at a view point (origin top-left), a frame each.
    void Tap(Vector2 view) {
        const Vector2 screen{view.x, 1024 - view.y};
        feed = [screen] { InputFeed::Press(screen); };
        Frames(1);
        feed = [screen] { InputFeed::Release(screen); };
        Frames(1);
    }
    // The list opens under the caption's bottom edge (y 120), 6 px of padding, 30 px a row.
    static Vector2 Row(int index) {
        return {300, 120 + 6 + 15 + 30.0f * static_cast<float>(index)};
    }

    UIDropdown* dropdown = nullptr;
    UIText* caption = nullptr;
    std::vector<int> changes;
};

TEST_F(UIDropdownTest, PickingAnEntryChoosesItClosesTheListAndReportsTheChange) {
    EXPECT_EQ(caption->text, "Ruby");
    Tap({300, 100});
    ASSERT_TRUE(dropdown->expanded());
    ASSERT_NE(GameObject::Find("Themes Item 2"), nullptr);
    Tap(Row(2));
    EXPECT_FALSE(dropdown->expanded());
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(caption->text, "Emerald");
    EXPECT_EQ(changes, std::vector<int>{2});
    Frames(1);
    EXPECT_EQ(GameObject::Find("Themes Item 2"), nullptr);
}

TEST_F(UIDropdownTest, PickingTheCurrentEntryOrTappingBesideTheListChangesNothing) {
    Tap({300, 100});
    Tap(Row(0));
    EXPECT_FALSE(dropdown->expanded());
    Tap({300, 100});
    // Beside the list, over nothing else: the list closes and the press goes no further.
    Tap({40, 600});
    EXPECT_FALSE(dropdown->expanded());
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_TRUE(changes.empty());
    // A second tap on the caption closes the list it opened.
    Tap({300, 100});
    Tap({300, 100});
    EXPECT_FALSE(dropdown->expanded());
}

TEST_F(UIDropdownTest, ValuesAreKeptWithinTheOptionsAndSetQuietlyWhenAsked) {
    dropdown->SetValue(7);
    EXPECT_EQ(dropdown->value(), 2);
    dropdown->SetValueWithoutNotify(1);
    EXPECT_EQ(caption->text, "Sapphire");
    EXPECT_EQ(changes, std::vector<int>{2});
}

TEST_F(UIDropdownTest, HidingTheControlClosesItsList) {
    Tap({300, 100});
    dropdown->gameObject().SetActive(false);
    EXPECT_FALSE(dropdown->expanded());
    Frames(1);
    EXPECT_EQ(GameObject::Find("Themes Blocker"), nullptr);
}
