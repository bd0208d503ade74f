#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/render/render_fixture.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture_cache.h"

// A large sprite drawn at its own size copies its opaque parts and blends the rest; the
// picture must be the one a blend of the whole gives.
class TexturePartsTest : public RenderTest {
  protected:
    // 320 px square: opaque red on the left, half-transparent blue on the right.
    static std::string HalfOpaqueSvg() {
        const auto path = std::filesystem::path(::testing::TempDir()) / "half_opaque_320.svg";
        std::ofstream(path)
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"320\" "
               "height=\"320\"><rect width=\"160\" height=\"320\" fill=\"#ff0000\"/>"
               "<rect x=\"160\" width=\"160\" height=\"320\" fill=\"#0000ff\" "
               "fill-opacity=\"0.5\"/></svg>";
        return path.string();
    }

    SpriteRenderer& Place(const std::string& svg) {
        GameObject& object = CreateGameObject("big");
        auto& renderer = object.AddComponent<SpriteRenderer>();
        renderer.sprite = Sprite::Load(svg);
        return renderer;
    }
};

TEST_F(TexturePartsTest, OpaquePartsCopiedTheRestBlended) {
    const SpriteRenderer& big = Place(HalfOpaqueSvg());
    Frames(1);
    ASSERT_NE(TextureCache::PartsOf(TextureCache::Get(*big.sprite, 320, 320)), nullptr);
    // Centred: x 140 .. 459, y 352 .. 671.
    EXPECT_EQ(PixelAt(150, 400), (SDL_Color{255, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(400, 400), {5, 10, 143, 255}, 2));
    EXPECT_EQ(PixelAt(130, 400), kBackground);
    EXPECT_EQ(PixelAt(470, 400), kBackground);
}

TEST_F(TexturePartsTest, FullyTransparentPartsAreNotDrawn) {
    const auto path = std::filesystem::path(::testing::TempDir()) / "left_only_320.svg";
    std::ofstream(path) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"320\" "
                           "height=\"320\"><rect width=\"160\" height=\"320\" fill=\"#00ff00\"/>"
                           "</svg>";
    const SpriteRenderer& big = Place(path.string());
    Frames(1);
    const TextureParts* parts = TextureCache::PartsOf(TextureCache::Get(*big.sprite, 320, 320));
    ASSERT_NE(parts, nullptr);
    EXPECT_TRUE(parts->blended.empty());
    EXPECT_EQ(PixelAt(150, 400), (SDL_Color{0, 255, 0, 255}));
    EXPECT_EQ(PixelAt(400, 400), kBackground);
}

TEST_F(TexturePartsTest, TintedSpritesBlendAsAWhole) {
    Place(HalfOpaqueSvg()).color = {1, 1, 1, 0.5f};
    Frames(1);
    EXPECT_TRUE(Near(PixelAt(150, 400), {133, 10, 15, 255}, 2));
}

TEST_F(TexturePartsTest, SmallSpritesAreNotSplit) {
    auto& small = Place(SquareSvg("small", "#00ff00", 64));
    Frames(1);
    SDL_Texture* texture = TextureCache::Get(*small.sprite, 64, 64);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(TextureCache::PartsOf(texture), nullptr);
}
