#include <gtest/gtest.h>

#include "platform/render/render_fixture.h"
#include "platform/render/sprite.h"
#include "platform/screen.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"

class UIWidgetTest : public RenderTest {
  protected:
    template <class T>
    T& Widget(const std::string& name, Vector2 position, Vector2 size,
              Transform* parent = nullptr) {
        GameObject& object = CreateGameObject(name, parent);
        auto& rect = object.AddComponent<UIRect>();
        rect.position = position;
        rect.size = size;
        return object.AddComponent<T>();
    }
};

TEST_F(UIWidgetTest, ChildBoxesAreRelativeToTheirParentWidget) {
    auto& panel = Widget<UIImage>("Panel", {300, 500}, {200, 100});
    auto& child = Widget<UIImage>("Child", {10, 20}, {40, 40}, &panel.transform());
    child.rect()->pivot = {0, 0};
    const Rect box = child.rect()->screenRect();
    EXPECT_EQ(box.x, 200 + 10);
    EXPECT_EQ(box.y, 450 + 20);
}

TEST_F(UIWidgetTest, FilledImageShowsItsLeftShareAndSortingOrderStacks) {
    auto& bar = Widget<UIImage>("Bar", {300, 100}, {200, 20});
    bar.sprite = Sprite::Load(SquareSvg("green", "#00ff00", 16));
    bar.type = UIImage::Type::Filled;
    bar.fillAmount = 0.25f;
    Frames(1);
    EXPECT_EQ(PixelAt(210, 100), (SDL_Color{0, 255, 0, 255}));
    EXPECT_EQ(PixelAt(260, 100), kBackground);
    auto& cover = Widget<UIImage>("Cover", {300, 100}, {20, 20});
    cover.color = {0, 0, 1, 1};
    cover.sortingOrder = -1;
    bar.fillAmount = 1;
    Frames(1);
    EXPECT_EQ(PixelAt(300, 100), (SDL_Color{0, 255, 0, 255}));
    cover.sortingOrder = 1;
    Frames(1);
    EXPECT_EQ(PixelAt(300, 100), (SDL_Color{0, 0, 255, 255}));
}

TEST_F(UIWidgetTest, TextKeepsToItsAlignment) {
    auto& text = Widget<UIText>("Coins", {300, 300}, {400, 100});
    text.text = "<color=yellow>MMMM</color>";
    text.fontSize = 40;
    text.alignment = TextAnchor::MiddleLeft;
    Frames(1);
    auto yellowIn = [](int x0, int x1) {
        int n = 0;
        for (int x = x0; x < x1; ++x) {
            for (int y = 280; y < 320; ++y) n += Near(PixelAt(x, y), {255, 255, 0, 255}, 60);
        }
        return n;
    };
    EXPECT_GT(yellowIn(100, 200), 100);
    EXPECT_EQ(yellowIn(400, 500), 0);
    text.alignment = TextAnchor::MiddleRight;
    Frames(1);
    EXPECT_EQ(yellowIn(100, 200), 0);
    EXPECT_GT(yellowIn(400, 500), 100);
    EXPECT_EQ(text.texture().rebuilds(), 2);
}

// With a banner's strip held at the bottom, widgets keep their place in the game's view, which
// the game area puts above the strip at its scale.
TEST_F(UIWidgetTest, WidgetsDrawInsideTheGameArea) {
    auto& bar = Widget<UIImage>("Bar", {300, 1000}, {600, 48});
    bar.color = {0, 1, 0, 1};
    Screen::SetBottomInset(64);
    const Rect box = bar.rect()->screenRect();
    Frames(1);
    const SDL_Color inside = PixelAt(300, 935);
    const SDL_Color strip = PixelAt(300, 1000);
    Screen::SetBottomInset(0);
    EXPECT_NEAR(box.y, (1000 - 24) * 0.9375f, 1e-3f);
    EXPECT_NEAR(box.width, 600 * 0.9375f, 1e-3f);
    EXPECT_EQ(inside, (SDL_Color{0, 255, 0, 255}));
    EXPECT_NE(strip, (SDL_Color{0, 255, 0, 255}));
    EXPECT_NEAR(bar.rect()->screenRect().y, 1000 - 24, 1e-3f);
}
