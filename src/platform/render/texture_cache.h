#pragma once

#include <cstdint>
#include <vector>

class Sprite;
struct SDL_Surface;
struct SDL_Texture;

// Rasters of sprites, one per (sprite, pixel size), made on first use and kept until the
// display closes, but for sizes nothing draws any more: a sprite keeps a few of those. An SVG is
// rastered at the size it is drawn; a PNG once at its own size.
// A large texture cut into rectangles (texture pixels) that are fully opaque and those that
// are partly transparent, so that drawn at its own size the opaque parts take a plain copy
// instead of a blend; fully transparent parts are in neither list.
struct TextureParts {
    struct Part {
        int x, y, w, h;
    };
    std::vector<Part> opaque;
    std::vector<Part> blended;
};

namespace TextureCache {
// Null when the sprite is invalid or its raster fails (logged once per sprite and size), and,
// inside a batch, while its raster is still to be made.
SDL_Texture* Get(const Sprite& sprite, int width, int height);
// The raster already made at that size, without making one; null when there is none.
SDL_Texture* Find(const Sprite& sprite, int width, int height);
// A drawable that draws with a raster over frames holds it; a sprite keeps only a few rasters
// of sizes nobody holds (a bar that fills would otherwise keep one of every width).
void Hold(const Sprite& sprite, int width, int height);
void Release(const Sprite& sprite, int width, int height);
// Rasters in the cache (for tests).
long cachedCount();
// Between BeginBatch and EndBatch, the rasters asked for that the cache lacks are queued; EndBatch
// makes them all at once on worker threads (rastering the cabinet alone takes longer than the
// rest of a first frame) and is true when it made any, so that the caller draws again with them.
void BeginBatch();
bool EndBatch();
void Clear();
// Null when the texture is small or has hardly any opaque or transparent area.
const TextureParts* PartsOf(SDL_Texture* texture);
// Changes whenever the cache is cleared, so holders know their textures are gone.
uint64_t generation();
// Rasters made since the start (for tests and benchmarks).
long rasterCount();
// An ARGB8888 image of the sprite at a size (an SVG; other images come at their own size), from
// the raster store when it holds one, for code that builds pictures of its own. Needs no
// display. The caller frees it; null when the sprite is invalid or does not raster.
SDL_Surface* RasterImage(const Sprite& sprite, int width, int height);
}  // namespace TextureCache

// A drawable's hold on the raster of its sprite. It follows the drawn size, but while that
// size keeps changing (a pulsing or growing object) it keeps drawing the last raster scaled,
// and rasters anew only once the size has held for a few frames. A size already rastered is
// taken at once: an object seen by two cameras at two sizes keeps both, and each frame draws
// the same as the last.
class SpriteTexture {
  public:
    SpriteTexture() = default;
    SpriteTexture(const SpriteTexture&) = delete;
    SpriteTexture& operator=(const SpriteTexture&) = delete;
    ~SpriteTexture();

    SDL_Texture* For(const Sprite* sprite, int width, int height);

  private:
    static constexpr int kSteadyFrames = 3;

    // Holds the raster drawn with from now on, releasing the last.
    void Take(SDL_Texture* texture, const Sprite* sprite, int width, int height);

    const Sprite* sprite_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int width_ = 0, height_ = 0;
    int wantWidth_ = 0, wantHeight_ = 0, steady_ = 0;
    uint64_t generation_ = 0;
};
