#pragma once

#include <SDL_ttf.h>

#include <cstdint>
#include <string>

#include "platform/math_types.h"

struct SDL_Texture;

// Regular and bold are DejaVu Sans; digital draws DejaVu Sans Mono Bold over a soft glow of
// its own colour, so numbers read like a lit display.
enum class FontStyle { Regular, Bold, Digital };
enum class TextAlignment { Left, Center, Right };

// Which point of the text block sits on the object's position.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// What a text texture shows. Two looks that compare equal give the same pixels.
struct TextLook {
    std::string text;
    FontStyle style = FontStyle::Regular;
    int pointSize = 16;
    // Colour of untagged text (its alpha is applied when drawing, not rastered).
    Color color = Color::white();
    TextAlignment alignment = TextAlignment::Left;
    bool richText = true;
    // Outline thickness in pixels; 0 for none.
    int outlinePixels = 0;
    Color outlineColor = Color::black();
    // Lines longer than this many pixels break at spaces; 0 keeps every line whole.
    int wrapWidth = 0;
    bool operator==(const TextLook&) const = default;
};

namespace TextRaster {
// The font for a style at a point size (with an outline), opened once and kept until the
// display closes; null (logged once) when the font file is missing.
TTF_Font* Font(FontStyle style, int pointSize, int outlinePixels = 0);
// The point size whose line height is closest to the given pixels.
int PointSizeForLineHeight(FontStyle style, float pixels);
void ClearFonts();
}  // namespace TextRaster

// The texture of one label. It is remade only when the look changes; while only the point
// size keeps changing (an animated scale) it keeps the last texture, which the caller draws
// scaled, and remakes it once the size has held for a few frames.
class TextTexture {
  public:
    TextTexture() = default;
    TextTexture(const TextTexture&) = delete;
    TextTexture& operator=(const TextTexture&) = delete;
    ~TextTexture();

    // Null for empty text or when the font is missing.
    SDL_Texture* Get(const TextLook& look);
    // Pixel size of the texture, the text block inside it (without glow or outline
    // margins) and the margin on each side.
    int width() const { return width_; }
    int height() const { return height_; }
    int margin() const { return margin_; }
    // Size of the current texture relative to the size the last look asked for.
    float scaleToWanted() const { return scale_; }
    // Textures made so far (tests check that unchanged text is not remade).
    long rebuilds() const { return rebuilds_; }

  private:
    static constexpr int kSteadyFrames = 3;
    void Release();
    void Rebuild(const TextLook& look);

    TextLook look_;
    SDL_Texture* texture_ = nullptr;
    uint64_t generation_ = 0;
    int width_ = 0, height_ = 0, margin_ = 0;
    int wantPoint_ = 0, steady_ = 0;
    float scale_ = 1;
    long rebuilds_ = 0;
    bool built_ = false;
};
