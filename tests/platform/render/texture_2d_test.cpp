#include "platform/render/texture_2d.h"

#include <gtest/gtest.h>

TEST(Texture2DTest, LevelsStepByAQuarterOctaveDownToOnePixel) {
    Texture2D texture(256, 64);
    EXPECT_EQ(texture.LevelWidth(0), 256);
    EXPECT_EQ(texture.LevelWidth(1), 215);  // 256 / 2^0.25
    EXPECT_EQ(texture.LevelWidth(4), 128);
    EXPECT_EQ(texture.LevelHeight(4), 32);
    EXPECT_EQ(texture.LevelWidth(texture.levelCount() - 1), 1);
    EXPECT_EQ(texture.LevelHeight(texture.levelCount() - 1), 1);
}

TEST(Texture2DTest, LevelForPicksTheNearestQuarterOctave) {
    Texture2D texture(256, 256);
    const struct {
        float texelsPerPixel;
        int level;
    } cases[] = {{0.5f, 0}, {1, 0}, {1.08f, 0}, {1.2f, 1}, {2, 4}, {2.5f, 5}, {5, 9}, {1e6f, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texelsPerPixel);
        EXPECT_EQ(texture.LevelFor(c.texelsPerPixel), c.level);
    }
    EXPECT_EQ(texture.levelCount(), 31);
}

TEST(Texture2DTest, LevelsAverageWithoutDarkFringes) {
    // Opaque red beside fully transparent black: halved, the edge texel is half-transparent red,
    // not a dark red.
    Texture2D texture(4, 2);
    for (int y = 0; y < 2; ++y) {
        texture.SetPixel(0, y, 0xffff0000);
        texture.SetPixel(1, y, 0x00000000);
        texture.SetPixel(2, y, 0xff0000ff);
        texture.SetPixel(3, y, 0xff0000ff);
    }
    const auto& half = texture.LevelPixels(4);
    ASSERT_EQ(half.size(), 2u);
    EXPECT_EQ(half[0], 0x80ff0000u);
    EXPECT_EQ(half[1], 0xff0000ffu);
    // New pixels take effect once applied.
    texture.SetPixel(1, 0, 0xffff0000);
    texture.SetPixel(1, 1, 0xffff0000);
    texture.Apply();
    EXPECT_EQ(texture.LevelPixels(4)[0], 0xffff0000u);
}
