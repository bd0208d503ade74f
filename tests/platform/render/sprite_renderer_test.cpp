#include "platform/render/sprite_renderer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/debug.h"
#include "platform/render/render_fixture.h"
#include "platform/render/sprite.h"
#include "platform/render/texture_cache.h"

class SpriteRendererTest : public RenderTest {
  protected:
    static constexpr SDL_Color kRed{255, 0, 0, 255};
    static constexpr SDL_Color kBlue{0, 0, 255, 255};
};

TEST_F(SpriteRendererTest, DrawsAtItsWorldPlaceAndNativeSize) {
    // 64 px at 64 px per unit is one unit: centred one unit right of the view centre.
    Square("red", "#ff0000", {1, 0, 0});
    Frames(1);
    EXPECT_EQ(PixelAt(364, 512), kRed);
    EXPECT_EQ(PixelAt(333, 481), kRed);
    EXPECT_EQ(PixelAt(394, 542), kRed);
    EXPECT_EQ(PixelAt(331, 512), kBackground);
    EXPECT_EQ(PixelAt(397, 512), kBackground);
    EXPECT_EQ(PixelAt(364, 478), kBackground);
}

TEST_F(SpriteRendererTest, ScaleAndDrawSizeSetTheCoveredArea) {
    auto& scaled = Square("red", "#ff0000", {0, 0, 0});
    scaled.transform().localScale = {2, 0.5f, 1};
    Frames(1);
    EXPECT_EQ(PixelAt(300 - 60, 512), kRed);
    EXPECT_EQ(PixelAt(300 - 68, 512), kBackground);
    EXPECT_EQ(PixelAt(300, 512 - 14), kRed);
    EXPECT_EQ(PixelAt(300, 512 - 18), kBackground);
    EXPECT_NEAR(scaled.bounds().size.x, 2, 1e-5f);
    EXPECT_NEAR(scaled.bounds().size.y, 0.5f, 1e-5f);
    scaled.transform().localScale = Vector3::one();
    scaled.drawSize = Vector2{3, 3};
    EXPECT_NEAR(scaled.bounds().extents.y, 1.5f, 1e-5f);
}

TEST_F(SpriteRendererTest, SortingOrderThenDepthDecidesOverlap) {
    auto& red = Square("red", "#ff0000", {0, 0, 0});
    auto& blue = Square("blue", "#0000ff", {0.25f, 0, 0});
    red.sortingOrder = 1;
    Frames(1);
    EXPECT_EQ(PixelAt(310, 512), kRed);
    red.sortingOrder = 0;
    blue.sortingOrder = 1;
    Frames(1);
    EXPECT_EQ(PixelAt(310, 512), kBlue);
    // Same order: the nearer one (smaller z) is drawn last, over the other.
    blue.sortingOrder = 0;
    blue.transform().localPosition.z = 2;
    Frames(1);
    EXPECT_EQ(PixelAt(310, 512), kRed);
}

TEST_F(SpriteRendererTest, TintAndLayerMaskApply) {
    auto& red = Square("white", "#ffffff", {0, 0, 0});
    red.color = {0, 1, 0, 1};
    Frames(1);
    EXPECT_EQ(PixelAt(300, 512), (SDL_Color{0, 255, 0, 255}));
    red.gameObject().layer = 5;
    camera->cullingMask = ~(1 << 5);
    Frames(1);
    EXPECT_EQ(PixelAt(300, 512), kBackground);
}

TEST_F(SpriteRendererTest, RastersOncePerDrawnSize) {
    auto& square = Square("red", "#ff0000", {0, 0, 0});
    Frames(3);
    const long before = TextureCache::rasterCount();
    Frames(5);
    EXPECT_EQ(TextureCache::rasterCount(), before);
    // A size that keeps changing reuses the last raster, scaled.
    for (int i = 1; i <= 5; ++i) {
        square.transform().localScale = Vector3::one() * (1 + 0.1f * static_cast<float>(i));
        Frames(1);
    }
    EXPECT_EQ(TextureCache::rasterCount(), before);
    // Once the size holds, it is rastered at that size.
    Frames(3);
    EXPECT_EQ(TextureCache::rasterCount(), before + 1);
    EXPECT_EQ(PixelAt(300 - 46, 512), kRed);
}

// The first frame's art is rastered together (on worker threads) and drawn in that frame; a
// sprite shown twice at one size is rastered once.
TEST_F(SpriteRendererTest, AFrameRastersItsNewArtTogetherAndShowsItAtOnce) {
    const long before = TextureCache::rasterCount();
    Square("red", "#ff0000", {-2, 0, 0});
    Square("red", "#ff0000", {2, 0, 0});
    Square("blue", "#0000ff", {0, 2, 0});
    Square("green", "#00ff00", {0, -2, 0});
    Frames(1);
    EXPECT_EQ(TextureCache::rasterCount(), before + 3);
    EXPECT_EQ(PixelAt(300 - 128, 512), kRed);
    EXPECT_EQ(PixelAt(300 + 128, 512), kRed);
    EXPECT_EQ(PixelAt(300, 512 - 128), kBlue);
    EXPECT_EQ(PixelAt(300, 512 + 128), (SDL_Color{0, 255, 0, 255}));
    Frames(2);
    EXPECT_EQ(TextureCache::rasterCount(), before + 3);
}

// A bar that fills a few pixels at a time (the experience bar) kept a raster of every width it
// was ever drawn at, and a long session's memory crept up with them. Sizes nothing draws any
// more are dropped beyond a few spares; a size another renderer still draws stays.
TEST_F(SpriteRendererTest, SizesNoLongerDrawnAreDroppedBeyondAFewSpares) {
    auto& bar = Square("bar", "#00ff00", {0, 2, 0});
    Square("bar", "#00ff00", {0, -2, 0});
    Frames(3);
    const long shared = TextureCache::cachedCount();
    for (int step = 1; step <= 40; ++step) {
        bar.transform().localScale = {1 + 0.05f * static_cast<float>(step), 1, 1};
        Frames(3);  // held long enough to be rastered at that width
    }
    // The bar's width now, and at most four it was drawn at before.
    EXPECT_LE(TextureCache::cachedCount(), shared + 1 + 4);
    EXPECT_EQ(PixelAt(300, 512 - 128), (SDL_Color{0, 255, 0, 255}));
    EXPECT_EQ(PixelAt(300, 512 + 128), (SDL_Color{0, 255, 0, 255}));
}

TEST_F(SpriteRendererTest, MissingFileDrawsNothing) {
    GameObject& object = CreateGameObject("ghost");
    auto& renderer = object.AddComponent<SpriteRenderer>();
    renderer.sprite = Sprite::Load("art/no_such_file.svg");
    EXPECT_FALSE(renderer.sprite->valid());
    Frames(2);
    EXPECT_EQ(PixelAt(300, 512), kBackground);
    EXPECT_EQ(renderer.bounds().size, Vector3::zero());
}

// Art that is no picture file is refused at once with its name, never read without end: a pipe
// would block the first frame for good, /dev/zero would read until memory runs out.
TEST_F(SpriteRendererTest, ArtThatIsNoRegularFileOfBoundedSizeIsRefusedNamingIt) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(::testing::TempDir()) / "hostile_art";
    fs::remove_all(dir);
    fs::create_directories(dir / "folder.svg");
    ASSERT_EQ(mkfifo((dir / "pipe.svg").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir / "zero.svg");
    {
        std::ofstream huge(dir / "huge.svg");
        huge << "<svg width=\"8\" height=\"8\">";
        huge << std::string(kMaxArtBytes, ' ');
    }
    std::ofstream(dir / "empty.svg").flush();
    for (const char* name : {"folder.svg", "pipe.svg", "zero.svg", "huge.svg", "empty.svg"}) {
        SCOPED_TRACE(name);
        const fs::path file = dir / name;
        const fs::path log = dir / (std::string(name) + ".log");
        ASSERT_TRUE(Debug::OpenLogFile(log.string()));
        EXPECT_FALSE(Sprite::Load(file.string())->valid());
        Debug::CloseLogFile();
        std::ifstream in(log);
        const std::string logged(std::istreambuf_iterator<char>(in), {});
        EXPECT_NE(logged.find("Sprite: cannot load " + file.string()), std::string::npos) << logged;
    }
}

TEST_F(SpriteRendererTest, ReadsTheSizeOfGameArt) {
    const Sprite* cherry = Sprite::Load("art/symbols/cherry.svg");
    ASSERT_TRUE(cherry->valid());
    EXPECT_EQ(cherry->pixelSize(), (Vector2{128, 128}));
    EXPECT_EQ(cherry->worldSize(), (Vector2{2, 2}));
    EXPECT_EQ(SvgNativeSize(R"(<svg viewBox="0 0 40 30">)"), (Vector2{40, 30}));
    EXPECT_EQ(SvgNativeSize(R"(<svg width="12px" height="7.5px">)"), (Vector2{12, 7.5f}));
}
