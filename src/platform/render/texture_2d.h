#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class Sprite;
struct SDL_Surface;
struct SDL_Texture;

// An image made at run time (an atlas packed from rasters, say) for meshes to draw: ARGB8888
// pixels with straight alpha, rows top-down. The renderer samples the nearest texel, so a
// texture drawn smaller than its size would sparkle; it draws a reduced copy instead, a level,
// made by averaging. Levels step by a quarter octave, so the one drawn is never more than about
// 9 % off one texel per pixel. Levels and device textures are made when first drawn.
class Texture2D {
  public:
    static constexpr int kLevelsPerOctave = 4;

    // Fully transparent; sides below 1 count as 1.
    Texture2D(int width, int height);
    // A copy of an ARGB8888 image.
    explicit Texture2D(const SDL_Surface& image);
    // The picture of a sprite at its own pixel size, made once and kept for the run, as sprites
    // are; null when the sprite does not raster.
    static Texture2D* OfSprite(const Sprite& sprite);
    ~Texture2D();
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    uint32_t GetPixel(int x, int y) const { return pixels_[Index(x, y)]; }
    void SetPixel(int x, int y, uint32_t argb) { pixels_[Index(x, y)] = argb; }
    uint32_t* row(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
    // Call after changing pixels: levels and device textures are made again when next drawn.
    void Apply();

    // The level that comes closest to one texel per view pixel where level 0 would draw
    // texelsPerPixel texels per pixel (0 when the texture is drawn at its size or larger).
    int LevelFor(float texelsPerPixel) const;
    int levelCount() const { return static_cast<int>(levels_.size()); }
    // A level's size and pixels (level 0 is the image itself).
    int LevelWidth(int level) const { return levels_[level].width; }
    int LevelHeight(int level) const { return levels_[level].height; }
    const std::vector<uint32_t>& LevelPixels(int index);
    // The level on the open display; null without one.
    SDL_Texture* Native(int index);

  private:
    struct Level {
        int width, height;
        std::vector<uint32_t> pixels;
        SDL_Texture* native = nullptr;
        bool made = false;
    };

    size_t Index(int x, int y) const { return static_cast<size_t>(y) * width_ + x; }
    void ReleaseNative();

    int width_, height_;
    std::vector<uint32_t> pixels_;
    std::vector<Level> levels_;
    uint64_t generation_ = 0;
};
