#include "platform/render/draw_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/render/render_fixture.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"
#include "platform/time.h"

namespace {
class DrawListTest : public RenderTest {
  protected:
    // Frames drawn over the next `count` engine frames.
    static uint64_t DrawsOver(int count) {
        const uint64_t before = DrawList::drawnFrames();
        for (int i = 0; i < count; ++i) EngineLoop::Frame(kStep);
        return DrawList::drawnFrames() - before;
    }
    // Fine stripes and a gradient, so that sampling a scaled or turned copy anywhere else shows.
    SpriteRenderer& Striped(const std::string& name, Vector3 at) {
        const auto path = std::filesystem::path(::testing::TempDir()) / (name + "_striped.svg");
        std::string svg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">
<defs><linearGradient id="g"><stop offset="0" stop-color="#f00"/>
<stop offset="1" stop-color="#0f0"/></linearGradient></defs>
<rect width="64" height="64" fill="url(#g)"/>)svg";
        for (int x = 0; x < 64; x += 4)
            svg +=
                "<rect x=\"" + std::to_string(x) + "\" width=\"1\" height=\"64\" fill=\"#00f\"/>";
        std::ofstream(path) << svg << "</svg>";
        GameObject& object = CreateGameObject(name);
        object.transform().localPosition = at;
        auto& renderer = object.AddComponent<SpriteRenderer>();
        renderer.sprite = Sprite::Load(path.string());
        return renderer;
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

// A frame where only some commands changed is drawn again only where they were and are; the
// view must come out as though it were drawn whole: scaled and turned sprites that the change
// reaches into, translucent ones over it, a cover that hides it, a light that comes and goes.
TEST_F(DrawListTest, APartlyChangedFrameShowsWhatAWholeOneWould) {
    const auto view = [] {
        std::vector<Uint32> pixels(size_t{600} * 1024);
        SDL_RenderReadPixels(Renderer::Native(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                             600 * 4);
        return pixels;
    };
    SpriteRenderer& scaled = Striped("scaled", {-1.5f, 1, 0});
    scaled.transform().localScale = {1.37f, 0.81f, 1};
    SpriteRenderer& turned = Striped("turned", {1.2f, -0.5f, 0});
    turned.transform().localEulerAngles = {0, 0, 30};
    SpriteRenderer& glass = Square("glass", "#ffffff", {0, 0, 0});
    glass.color = {1, 1, 1, 0.4f};
    glass.sortingOrder = 2;
    GameObject& cover = CreateGameObject("cover");
    cover.transform().localPosition = {0, 5, 0};
    auto& coverArt = cover.AddComponent<SpriteRenderer>();
    coverArt.sprite = Sprite::Load(SquareSvg("cover", "#806040", 320));
    coverArt.sortingOrder = 3;
    SpriteRenderer& mover = Square("mover", "#0000ff", {-4, 5, 0});
    mover.sortingOrder = 1;
    SpriteRenderer& light = Striped("light", {0.6f, -2, 0});
    light.transform().localEulerAngles = {0, 0, 10};
    DrawsOver(2);
    for (int i = 0; i < 24; ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        mover.transform().localPosition = {-4 + 0.37f * static_cast<float>(i),
                                           5 - 0.45f * static_cast<float>(i), 0};
        light.gameObject().SetActive(i % 3 != 0);
        Frames(1);
        const std::vector<Uint32> partly = view();
        DrawList::Reset();
        Renderer::RenderFrame();
        ASSERT_TRUE(DrawList::Submit());
        const std::vector<Uint32> whole = view();
        long differing = 0;
        for (size_t p = 0; p < whole.size(); ++p) differing += partly[p] != whole[p] ? 1 : 0;
        EXPECT_EQ(differing, 0);
    }
    // Far from the change, the view is not drawn at all: a mark there stays.
    SDL_SetRenderDrawColor(Renderer::Native(), 1, 2, 3, 255);
    SDL_RenderDrawPoint(Renderer::Native(), 590, 1010);
    mover.transform().localPosition = {0, 3, 0};
    EXPECT_EQ(DrawsOver(1), 1u);
    EXPECT_EQ(PixelAt(590, 1010), (SDL_Color{1, 2, 3, 255}));
}

// Lights that change all round a wheel at once: each change is drawn where it is, and the pixels
// between them are left alone.
TEST_F(DrawListTest, ChangesFarApartAreDrawnEachWhereItIs) {
    SpriteRenderer& left = Square("left", "#ffffff", {-3.5f, 6, 0});
    SpriteRenderer& right = Square("right", "#ffffff", {3.5f, -6, 0});
    DrawsOver(2);
    SDL_SetRenderDrawColor(Renderer::Native(), 1, 2, 3, 255);
    SDL_RenderDrawPoint(Renderer::Native(), 300, 512);
    left.color = {0, 0, 1, 1};
    right.color = {0, 0, 1, 1};
    EXPECT_EQ(DrawsOver(1), 1u);
    EXPECT_EQ(PixelAt(300, 512), (SDL_Color{1, 2, 3, 255}));
    for (const SpriteRenderer* square : {&left, &right}) {
        const Vector2 at = camera->WorldToView(square->transform().localPosition);
        EXPECT_EQ(PixelAt(static_cast<int>(at.x), static_cast<int>(at.y)),
                  (SDL_Color{0, 0, 255, 255}));
    }
}

// A camera that leaves a margin of the view uncovered has the frame cleared behind it; a partly
// changed frame keeps that margin and everything away from the change as they were.
TEST_F(DrawListTest, AFrameClearedBehindItsCamerasKeepsWhatThePartlyChangedOneDoesNotTouch) {
    camera->rect = {0.1f, 0, 0.8f, 1};
    camera->backgroundColor = {0.2f, 0.2f, 0.2f, 1};
    Square("still", "#00ff00", {2, -3, 0});
    SpriteRenderer& mover = Square("mover", "#0000ff", {-2, 3, 0});
    DrawsOver(2);
    mover.transform().localPosition = {-1.5f, 3, 0};
    EXPECT_EQ(DrawsOver(1), 1u);
    const Vector2 still = camera->WorldToView({2, -3, 0});
    EXPECT_EQ(PixelAt(static_cast<int>(still.x), static_cast<int>(still.y)),
              (SDL_Color{0, 255, 0, 255}));
    EXPECT_EQ(PixelAt(20, 100), (SDL_Color{0, 0, 0, 255}));
    EXPECT_EQ(PixelAt(300, 900), (SDL_Color{51, 51, 51, 255}));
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
