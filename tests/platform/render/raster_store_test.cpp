/*
 * Checks that rasters saved to disk come back unchanged for their own SVG and size, and that
 * damaged files give null. Each test saves a small surface, then loads it back or spoils the
 * stored file first. The store finds its folder through XDG_CACHE_HOME, so SetUp points that at a
 * private folder before the first store call, and TearDown puts the environment back.
 */
#include "platform/render/raster_store.h"
#include "platform/render/sdl_pixels.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

// Rasters kept between runs, in a cache folder of the test's own.
class RasterStoreTest : public testing::Test {
  protected:
    void SetUp() override {
        if (const char* old = std::getenv("XDG_CACHE_HOME")) saved_ = old;
        // The process id keeps test processes running at once out of each other's folder.
        folder_ = std::filesystem::path(testing::TempDir()) /
                  ("raster_store_" + std::to_string(getpid()));
        std::filesystem::remove_all(folder_);
        setenv("XDG_CACHE_HOME", folder_.c_str(), 1);
        image_ = SDL_CreateRGBSurfaceWithFormat(0, 5, 3, 32, SDL_PIXELFORMAT_ARGB8888);
        auto* pixels = static_cast<Uint32*>(image_->pixels);
        // Counting up gives each pixel its own value, so a shifted or swapped one shows.
        for (int i = 0; i < image_->h * image_->pitch / 4; ++i) pixels[i] = 0x80102030u + i;
    }
    void TearDown() override {
        SDL_FreeSurface(image_);
        std::filesystem::remove_all(folder_);
        if (saved_.empty()) {
            unsetenv("XDG_CACHE_HOME");
        } else {
            setenv("XDG_CACHE_HOME", saved_.c_str(), 1);
        }
    }
    static bool SamePixels(const SDL_Surface& a, const SDL_Surface& b) {
        if (a.w != b.w || a.h != b.h) return false;
        for (int y = 0; y < a.h; ++y) {
            // Compared by row, 5 × 4 = 20 bytes here, because the pitches may differ and padding
            // is not part of the picture.
            if (std::memcmp(SdlPixels::Row(a, y), SdlPixels::Row(b, y),
                            static_cast<size_t>(a.w) * 4) != 0)
                return false;
        }
        return true;
    }

    const std::string svg_ = "<svg width=\"5\" height=\"3\"/>";
    std::filesystem::path folder_;
    std::string saved_;
    SDL_Surface* image_ = nullptr;
};

TEST_F(RasterStoreTest, StoredRasterComesBackForTheSameSvgAndSizeOnly) {
    EXPECT_EQ(RasterStore::Folder(), folder_ / "corvantis" / "rasters");
    EXPECT_EQ(RasterStore::Load(svg_, 5, 3), nullptr);
    RasterStore::Save(svg_, 5, 3, *image_);
    SDL_Surface* back = RasterStore::Load(svg_, 5, 3);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(SamePixels(*back, *image_));
    SDL_FreeSurface(back);
    EXPECT_EQ(RasterStore::Load(svg_, 5, 4), nullptr);
    EXPECT_EQ(RasterStore::Load(svg_ + " ", 5, 3), nullptr);
}

TEST_F(RasterStoreTest, DamagedFilesCountAsAbsent) {
    RasterStore::Save(svg_, 5, 3, *image_);
    // SetUp emptied the folder and one raster was saved, so the first entry is that raster.
    const auto file = std::filesystem::directory_iterator(RasterStore::Folder())->path();
    const auto size = std::filesystem::file_size(file);
    std::filesystem::resize_file(file, size - 1);
    EXPECT_EQ(RasterStore::Load(svg_, 5, 3), nullptr);
    // Growing pads with zeros, so the file is now 4 bytes too long and the byte cut above is 0.
    std::filesystem::resize_file(file, size + 4);
    EXPECT_EQ(RasterStore::Load(svg_, 5, 3), nullptr);
    std::ofstream(file, std::ios::binary) << "not a raster";
    EXPECT_EQ(RasterStore::Load(svg_, 5, 3), nullptr);
}
