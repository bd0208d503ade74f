#include "platform/render/draw_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/behaviour.h"
#include "platform/render/render_fixture.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"
#include "platform/time.h"

namespace {
class DrawListTest : public RenderTest {
  protected:
    SpriteRenderer& Square(const std::string& name, const std::string& fill, Vector3 at) {
        GameObject& object = CreateGameObject(name);
        object.transform().localPosition = at;
        auto& renderer = object.AddComponent<SpriteRenderer>();
        renderer.sprite = Sprite::Load(SquareSvg(name, fill, 64));
        return renderer;
    }
    // Frames drawn over the next `count` engine frames.
    static uint64_t DrawsOver(int count) {
        const uint64_t before = DrawList::drawnFrames();
        for (int i = 0; i < count; ++i) EngineLoop::Frame(kStep);
        return DrawList::drawnFrames() - before;
    }
    static constexpr SDL_Color kRed{255, 0, 0, 255};
};

// Shows whole seconds of the game clock, as a countdown's text does.
class SecondsText : public Behaviour {
  public:
    void Update() override {
        GetComponent<TextLabel>()->text = std::to_string(static_cast<int>(Time::time()));
    }
};

TEST_F(DrawListTest, AViewAtRestIsDrawnOnceAndKeepsItsPixels) {
    Square("red", "#ff0000", {0, 0, 0});
    EXPECT_EQ(DrawsOver(1), 1u);
    EXPECT_EQ(DrawsOver(30), 0u);
    EXPECT_EQ(PixelAt(300, 512), kRed);
    EXPECT_EQ(PixelAt(200, 512), kBackground);
}

// Each change shows on the next frame, once, with the pixels it should give.
TEST_F(DrawListTest, AnyChangeOnScreenIsDrawnOnTheNextFrame) {
    struct Case {
        const char* name;
        std::function<void(SpriteRenderer&, Camera&)> change;
        SDL_Color atCentre;
    };
    const Case cases[] = {
        {"moved",
         [](SpriteRenderer& s, Camera&) {
             s.transform().localPosition = {2, 0, 0};
         },
         kBackground},
        {"tinted",
         [](SpriteRenderer& s, Camera&) {
             s.color = {0, 0, 0, 1};
         },
         {0, 0, 0, 255}},
        {"hidden", [](SpriteRenderer& s, Camera&) { s.gameObject().SetActive(false); },
         kBackground},
        {"flipped", [](SpriteRenderer& s, Camera&) { s.flipX = true; }, kRed},
        {"background",
         [](SpriteRenderer& s, Camera& c) {
             s.SetEnabled(false);
             c.backgroundColor = {0, 1, 0, 1};
         },
         {0, 255, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineLoop::Shutdown();
        RenderTest::SetUp();
        SpriteRenderer& square = Square("red", "#ff0000", {0, 0, 0});
        DrawsOver(2);
        c.change(square, *camera);
        EXPECT_EQ(DrawsOver(3), 1u);
        EXPECT_EQ(PixelAt(300, 512), c.atCentre);
    }
}

TEST_F(DrawListTest, ATimerTextThatChangesOnceASecondIsDrawnOnceASecond) {
    GameObject& object = CreateGameObject("timer");
    auto& label = object.AddComponent<TextLabel>();
    label.fontSize = 1;
    object.AddComponent<SecondsText>();
    // 2.5 s: the first frame, then the turns to "1" and to "2".
    EXPECT_EQ(DrawsOver(150), 3u);
}

TEST_F(DrawListTest, ATextureWhosePixelsChangeIsDrawnAgainOnceAnnounced) {
    SDL_Texture* texture = SDL_CreateTexture(Renderer::Native(), SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, 1, 1);
    ASSERT_NE(texture, nullptr);
    const auto paint = [texture](Uint32 argb) { SDL_UpdateTexture(texture, nullptr, &argb, 4); };
    const auto record = [texture] {
        DrawList::Copy(texture, nullptr, SDL_Rect{0, 0, 10, 10}, {255, 255, 255, 255});
    };
    paint(0xffff0000);
    record();
    EXPECT_TRUE(DrawList::Submit());
    paint(0xff0000ff);
    record();
    EXPECT_FALSE(DrawList::Submit()) << "the same commands over the same textures";
    EXPECT_EQ(PixelAt(5, 5), kRed);
    DrawList::TextureChanged(texture);
    record();
    EXPECT_TRUE(DrawList::Submit());
    EXPECT_EQ(PixelAt(5, 5), (SDL_Color{0, 0, 255, 255}));
    DrawList::TextureGone(texture);
    SDL_DestroyTexture(texture);
}

// What lies wholly outside the view draws nothing, so its changes cost no frame; once it comes
// into view, it is drawn.
TEST_F(DrawListTest, ChangesOutsideTheViewAreNotDrawnUntilTheyComeIntoIt) {
    Square("red", "#ff0000", {-2, 0, 0});
    SpriteRenderer& parked = Square("parked", "#0000ff", {1000, 0, 0});
    GameObject& timer = CreateGameObject("parked timer");
    timer.transform().localPosition = {-1000, 0, 0};
    timer.AddComponent<TextLabel>().fontSize = 1;
    timer.AddComponent<SecondsText>();
    DrawsOver(1);
    const uint64_t before = DrawList::drawnFrames();
    for (int i = 0; i < 90; ++i) {
        parked.transform().localPosition = {1000 + static_cast<float>(i), 0, 0};
        EngineLoop::Frame(kStep);
    }
    EXPECT_EQ(DrawList::drawnFrames(), before);
    parked.transform().localPosition = {0, 0, 0};
    Frames(1);
    EXPECT_EQ(DrawList::drawnFrames(), before + 1);
    EXPECT_EQ(PixelAt(300, 512), (SDL_Color{0, 0, 255, 255}));
}

TEST_F(DrawListTest, AResetDrawsTheNextFrameWholeAndAnEmptyFrameDrawsNothing) {
    Square("red", "#ff0000", {0, 0, 0});
    DrawsOver(2);
    DrawList::Reset();
    EXPECT_EQ(DrawsOver(1), 1u);
    EngineLoop::hooks().render = nullptr;
    EXPECT_EQ(DrawsOver(2), 0u);
    EXPECT_EQ(PixelAt(300, 512), kRed);
}

}  // namespace
