#include "platform/render/turned_copies.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/render_fixture.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"

namespace {
class TurnedCopiesTest : public RenderTest {
  protected:
    // A gradient across, stripes, and a band along the top: turned the wrong way, mirrored or
    // shifted, it shows.
    SpriteRenderer& Marked(const std::string& name, Vector3 at) {
        const auto path = std::filesystem::path(::testing::TempDir()) / (name + "_marked.svg");
        std::string svg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="48">
<defs><linearGradient id="g"><stop offset="0" stop-color="#f00"/>
<stop offset="1" stop-color="#0f0"/></linearGradient></defs>
<rect width="96" height="48" fill="url(#g)"/><rect width="96" height="10" fill="#ff0"/>)svg";
        for (int x = 0; x < 96; x += 8)
            svg += "<rect x=\"" + std::to_string(x) +
                   "\" y=\"10\" width=\"2\" height=\"38\" fill=\"#00f\" fill-opacity=\"0.6\"/>";
        std::ofstream(path) << svg << "</svg>";
        GameObject& object = CreateGameObject(name);
        object.transform().localPosition = at;
        auto& renderer = object.AddComponent<SpriteRenderer>();
        renderer.sprite = Sprite::Load(path.string());
        return renderer;
    }
    static constexpr size_t kWidth = 600;
    struct Spot {
        double x = 0, y = 0;
        long count = 0;
    };
    // Where the pixels of one colour lie, on average.
    static Spot SpotOf(const std::vector<SDL_Color>& view, bool (*is)(SDL_Color)) {
        Spot spot;
        for (size_t p = 0; p < view.size(); ++p) {
            if (!is(view[p])) continue;
            const size_t row = p / kWidth;
            spot.x += static_cast<double>(p % kWidth);
            spot.y += static_cast<double>(row);
            ++spot.count;
        }
        if (spot.count > 0) {
            spot.x /= static_cast<double>(spot.count);
            spot.y /= static_cast<double>(spot.count);
        }
        return spot;
    }
    static constexpr std::pair<const char*, bool (*)(SDL_Color)> kMarks[] = {
        {"the band", [](SDL_Color c) { return c.r > 200 && c.g > 200 && c.b < 80; }},
        {"the red end", [](SDL_Color c) { return c.r > 180 && c.g < 90 && c.b < 90; }},
        {"the drawn", [](SDL_Color c) { return c.r > 60 || c.g > 60 || c.b > 60; }},
    };
    static std::vector<SDL_Color> View() {
        std::vector<SDL_Color> pixels(size_t{600} * 1024);
        SDL_RenderReadPixels(Renderer::Native(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                             600 * 4);
        return pixels;
    }
};

// Once a turned sprite has held still for a frame it is copied from an upright picture, which
// shows what turning it showed: the same place, the same way round, no dark rim.
TEST_F(TurnedCopiesTest, ASpriteAtRestIsDrawnFromAnUprightPictureThatShowsTheSame) {
    struct Case {
        const char* name;
        float degrees;
        bool flipX;
    };
    const Case cases[] = {
        {"a little", 17, false},
        {"the other way", -75, false},
        {"upside down and more", 192, false},
        {"mirrored", 40, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineLoop::Shutdown();
        RenderTest::SetUp();
        SpriteRenderer& sprite = Marked("turned", {0.3f, -0.7f, 0});
        sprite.transform().localEulerAngles = {0, 0, c.degrees};
        sprite.flipX = c.flipX;
        Frames(1);
        EXPECT_EQ(TurnedCopies::count(), 0);
        const std::vector<SDL_Color> turned = View();
        // The picture is made on the second frame and the sprite drawn again from it.
        Frames(2);
        EXPECT_EQ(TurnedCopies::count(), 1);
        const std::vector<SDL_Color> upright = View();
        // Edges may be smoothed differently, and the software renderer puts a turned copy on whole
        // pixels (a mirrored one a pixel further off): the marks must lie where they did, give or
        // take that.
        for (const auto& [mark, is] : kMarks) {
            SCOPED_TRACE(mark);
            const Spot before = SpotOf(turned, is);
            const Spot after = SpotOf(upright, is);
            EXPECT_NEAR(after.x, before.x, 2);
            EXPECT_NEAR(after.y, before.y, 2);
            EXPECT_NEAR(static_cast<double>(after.count), static_cast<double>(before.count),
                        static_cast<double>(before.count) / 10);
        }
    }
}

TEST_F(TurnedCopiesTest, ATurningSpriteMakesNoPictures) {
    SpriteRenderer& sprite = Marked("turning", {0, 0, 0});
    for (int i = 0; i < 30; ++i) {
        sprite.transform().localEulerAngles = {0, 0, 3.0f * static_cast<float>(i)};
        Frames(1);
    }
    EXPECT_EQ(TurnedCopies::count(), 0);
}

// A picture goes with the texture it was made of, and once nothing asks for it for some seconds.
TEST_F(TurnedCopiesTest, APictureGoesWithItsTextureOrWhenNoLongerDrawn) {
    SDL_Texture* texture = SDL_CreateTexture(Renderer::Native(), SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, 8, 8);
    ASSERT_NE(texture, nullptr);
    DrawList::TextureChanged(texture);
    const auto drawTurned = [texture](int frames) {
        for (int i = 0; i < frames; ++i) {
            DrawList::CopyRotated(texture, {100, 100, 8, 8}, 30, SDL_FLIP_NONE,
                                  {255, 255, 255, 255});
            DrawList::Submit();
        }
    };
    const auto drawOther = [](int frames) {
        for (int i = 0; i < frames; ++i) {
            DrawList::FillRect(SDL_Rect{0, 0, 4, 4}, {255, 0, 0, 255}, SDL_BLENDMODE_NONE);
            DrawList::Submit();
        }
    };
    drawTurned(3);
    EXPECT_EQ(TurnedCopies::count(), 1);
    DrawList::TextureGone(texture);
    EXPECT_EQ(TurnedCopies::count(), 0);
    DrawList::TextureChanged(texture);
    drawTurned(3);
    EXPECT_EQ(TurnedCopies::count(), 1);
    // A light's turn comes round within a few seconds: kept over that.
    drawOther(120);
    EXPECT_EQ(TurnedCopies::count(), 1);
    drawOther(900);
    EXPECT_EQ(TurnedCopies::count(), 0);
    DrawList::TextureGone(texture);
    SDL_DestroyTexture(texture);
}
}  // namespace
