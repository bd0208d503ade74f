/*
 * Turns styled text into SDL textures. A look is parsed into coloured runs, split into lines,
 * wrapped if asked, and drawn run by run with SDL_ttf onto one canvas that becomes the texture.
 * Fonts sit in one cache shared by all labels, while each TextTexture owns a single texture and
 * decides in Get whether to return it, let it be stretched or rebuild it. A texture belongs to the
 * TextureCache generation it was made in; once that has moved on, the pointer is forgotten and not
 * destroyed.
 */
#include "platform/render/text_raster.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "platform/debug.h"
#include "platform/render/draw_list.h"
#include "platform/render/renderer.h"
#include "platform/render/rich_text.h"
#include "platform/render/sdl_pixels.h"
#include "platform/render/texture_cache.h"

namespace {
constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";
constexpr int kReferencePoint = 100;

const char* FontFile(FontStyle style) {
    switch (style) {
        case FontStyle::Bold:
            return "DejaVuSans-Bold.ttf";
        case FontStyle::Digital:
            return "DejaVuSansMono-Bold.ttf";
        case FontStyle::Regular:
            break;
    }
    return "DejaVuSans.ttf";
}

// The outline width is part of the key because SDL_ttf stores it in the font itself: sharing one
// font between outlined and plain text would change both. The map is never deleted, so no
// destructor touches it at exit.
std::map<std::tuple<FontStyle, int, int>, TTF_Font*>& Fonts() {
    static auto* fonts = new std::map<std::tuple<FontStyle, int, int>, TTF_Font*>;
    return *fonts;
}

// A fully transparent canvas, or null if SDL cannot make it. The caller frees it.
SDL_Surface* NewCanvas(int w, int h) {
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (canvas != nullptr) SDL_FillRect(canvas, nullptr, 0);
    return canvas;
}

Uint32* Row(SDL_Surface* s, int y) {
    return SdlPixels::Row(*s, y);
}

// Composites src over dst at (x, y) with straight alpha, so that glyph edges drawn on a
// transparent canvas keep their colour (SDL's blend would darken them towards black).
void BlendOver(SDL_Surface* dst, SDL_Surface* source, int x, int y) {
    // Works on a converted copy, so both surfaces can be read as 32-bit ARGB. The source stays
    // with the caller.
    SDL_Surface* src = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0);
    if (src == nullptr) return;
    for (int sy = 0; sy < src->h; ++sy) {
        const int dy = y + sy;
        // Parts that fall outside the canvas are clipped, so negative positions are allowed.
        if (dy < 0 || dy >= dst->h) continue;
        const Uint32* in = Row(src, sy);
        Uint32* out = Row(dst, dy);
        for (int sx = 0; sx < src->w; ++sx) {
            const int dx = x + sx;
            if (dx < 0 || dx >= dst->w) continue;
            const Uint32 s = in[sx];
            const Uint32 d = out[dx];
            const float sa = static_cast<float>(s >> SdlPixels::kAlphaShift) / 255.0f;
            // Skipping clear pixels also keeps oa above zero for the division below.
            if (sa <= 0) continue;
            const float da = static_cast<float>(d >> SdlPixels::kAlphaShift) / 255.0f;
            // White at alpha 0.5 over black at alpha 0.5 gives oa 0.75 and a channel of 255 * 0.5
            // / 0.75 = 170.
            const float oa = sa + da * (1 - sa);
            Uint32 pixel = static_cast<Uint32>(std::lround(oa * SdlPixels::kChannelMax))
                           << SdlPixels::kAlphaShift;
            for (int shift : {16, 8, 0}) {
                const float sc = static_cast<float>((s >> shift) & SdlPixels::kByteMask);
                const float dc = static_cast<float>((d >> shift) & SdlPixels::kByteMask);
                const float oc = (sc * sa + dc * da * (1 - sa)) / oa;
                // The cap stops a rounding excess from spilling into the next channel's bits.
                pixel |= static_cast<Uint32>(std::lround(std::min(oc, 255.0f))) << shift;
            }
            out[dx] = pixel;
        }
    }
    SDL_FreeSurface(src);
}

// Two box blurs of the canvas's alpha: a soft halo in the given colour.
SDL_Surface* Glow(SDL_Surface* canvas, int radius, Color color) {
    const int w = canvas->w;
    const int h = canvas->h;
    // Works on alpha alone, as floats, so the two rounds do not add up rounding errors from bytes.
    std::vector<float> alpha(static_cast<size_t>(w * h));
    std::vector<float> pass(alpha.size());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            alpha[y * w + x] = static_cast<float>(Row(canvas, y)[x] >> SdlPixels::kAlphaShift);
    }
    const float span = static_cast<float>(2 * radius + 1);
    // Each round blurs along rows into pass, then along columns back into alpha; the second buffer
    // keeps the sums from reading values already blurred. A round spreads the text by radius
    // pixels, so two reach 2 * radius, which is the margin Rebuild leaves for the glow. Past the
    // border the edge pixel is repeated, so the divisor is the same everywhere.
    for (int round = 0; round < 2; ++round) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                float sum = 0;
                for (int k = -radius; k <= radius; ++k)
                    sum += alpha[y * w + std::clamp(x + k, 0, w - 1)];
                pass[y * w + x] = sum / span;
            }
        }
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                float sum = 0;
                for (int k = -radius; k <= radius; ++k)
                    sum += pass[std::clamp(y + k, 0, h - 1) * w + x];
                alpha[y * w + x] = sum / span;
            }
        }
    }
    SDL_Surface* glow = NewCanvas(w, h);
    if (glow == nullptr) return nullptr;
    const Uint32 rgb = (Uint32{SdlPixels::Channel(color.r)} << 16) |
                       (Uint32{SdlPixels::Channel(color.g)} << 8) |
                       Uint32{SdlPixels::Channel(color.b)};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The gain makes up for alpha thinned by the blur, and the cap comes before the 0.75:
            // 100 becomes 160 and then 120, while 255 ends at 191.
            const float a = std::min(255.0f, alpha[y * w + x] * 1.6f);
            Row(glow, y)[x] = (static_cast<Uint32>(a * 0.75f) << SdlPixels::kAlphaShift) | rgb;
        }
    }
    return glow;
}

// Splits the runs at newlines. A run that spans a newline goes on in the next line with its
// colour. There is at least one line in the result, and empty pieces are not stored, so "a\n\nb"
// gives three lines with the middle one empty; it still takes up its height in Rebuild.
std::vector<std::vector<TextRun>> Lines(const TextLook& look) {
    std::vector<TextRun> runs = look.richText ? ParseRichText(look.text, look.color)
                                              : std::vector<TextRun>{{look.text, look.color}};
    std::vector<std::vector<TextRun>> lines(1);
    for (TextRun& run : runs) {
        size_t start = 0;
        for (size_t nl = run.text.find('\n'); nl != std::string::npos;
             nl = run.text.find('\n', start)) {
            if (nl > start) lines.back().push_back({run.text.substr(start, nl - start), run.color});
            lines.emplace_back();
            start = nl + 1;
        }
        if (start < run.text.size()) lines.back().push_back({run.text.substr(start), run.color});
    }
    return lines;
}

int TextWidth(TTF_Font* font, const std::string& text) {
    int w = 0;
    TTF_SizeUTF8(font, text.c_str(), &w, nullptr);
    return w;
}

// Breaks each line at spaces into lines of at most width pixels; a word longer than that stands
// on a line of its own. The spaces at a break are dropped.
std::vector<std::vector<TextRun>> Wrap(TTF_Font* font,
                                       const std::vector<std::vector<TextRun>>& lines, int width) {
    std::vector<std::vector<TextRun>> wrapped;
    for (const auto& line : lines) {
        // Each source line opens its own output line, so blank lines survive wrapping.
        wrapped.emplace_back();
        int used = 0;
        std::vector<TextRun> gap;
        // A word may hold several runs, since the colour can change inside it. It is collected
        // whole and placed whole, so a colour change never becomes a break.
        std::vector<TextRun> word;
        int gapWidth = 0;
        int wordWidth = 0;
        // Puts the pending word on the current line, or on a new one if it does not fit. With
        // width 100 and 60 used, a gap of 5 and a word of 50 come to 115, so the word starts a new
        // line and used becomes 50; a word of 30 would fit at 95. When used is 0 neither branch
        // runs: the word is placed whatever its width and the gap before it is dropped.
        const auto place = [&] {
            if (word.empty()) return;
            if (used > 0 && used + gapWidth + wordWidth > width) {
                wrapped.emplace_back();
                used = 0;
            } else if (used > 0) {
                wrapped.back().insert(wrapped.back().end(), gap.begin(), gap.end());
                used += gapWidth;
            }
            wrapped.back().insert(wrapped.back().end(), word.begin(), word.end());
            used += wordWidth;
            gap.clear();
            word.clear();
            gapWidth = wordWidth = 0;
        };
        for (const TextRun& run : line) {
            for (size_t start = 0; start < run.text.size();) {
                // Comparing single bytes is fine in UTF-8, where the space byte never occurs
                // inside a longer character.
                const bool space = run.text[start] == ' ';
                size_t end = start;
                while (end < run.text.size() && (run.text[end] == ' ') == space) ++end;
                TextRun piece{run.text.substr(start, end - start), run.color};
                const int pieceWidth = TextWidth(font, piece.text);
                if (space) {
                    // A space ends the word before it, so that word must be placed before the new
                    // gap is recorded. For a second space piece in a row the word is empty, place
                    // returns at once and the gap grows.
                    place();
                    gap.push_back(std::move(piece));
                    gapWidth += pieceWidth;
                } else {
                    word.push_back(std::move(piece));
                    wordWidth += pieceWidth;
                }
                start = end;
            }
        }
        // The last word has no space after it to trigger placing. Spaces still pending here are
        // dropped.
        place();
    }
    return wrapped;
}

// The alpha passed on is a constant, so the run's own alpha does not reach the raster. The caller
// frees the surface.
SDL_Surface* RenderRun(TTF_Font* font, const TextRun& run) {
    const SDL_Color color{SdlPixels::Channel(run.color.r), SdlPixels::Channel(run.color.g),
                          SdlPixels::Channel(run.color.b), SdlPixels::kOpaqueWhite.a};
    return TTF_RenderUTF8_Blended(font, run.text.c_str(), color);
}

// Adds up the runs separately, the same way Rebuild advances from run to run, so that alignment
// agrees with what is drawn.
int LineWidth(TTF_Font* font, const std::vector<TextRun>& line) {
    int total = 0;
    for (const TextRun& run : line) total += TextWidth(font, run.text);
    return total;
}
}  // namespace

TTF_Font* TextRaster::Font(FontStyle style, int pointSize, int outlinePixels) {
    auto& fonts = Fonts();
    const auto key = std::make_tuple(style, pointSize, outlinePixels);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    // SDL_ttf is started by the first font that is opened, so callers need no set-up.
    if (TTF_WasInit() == 0) TTF_Init();
    const std::string path = std::string(kFontFolder) + FontFile(style);
    TTF_Font* font = TTF_OpenFont(path.c_str(), pointSize);
    if (font == nullptr) {
        Debug::LogError("Text: cannot open the font " + path + ": " + TTF_GetError());
    } else if (outlinePixels > 0) {
        // Set once, before the font enters the cache, and not changed afterwards.
        TTF_SetFontOutline(font, outlinePixels);
    }
    // A failed open is stored as null too, so later calls stop at the lookup until ClearFonts.
    fonts.emplace(key, font);
    return font;
}

int TextRaster::PointSizeForLineHeight(FontStyle style, float pixels) {
    // Line height per point of size, indexed by FontStyle, so a new style needs another entry.
    // Zero means not measured yet.
    static std::array<float, 3> ratio{};
    float& r = ratio[static_cast<size_t>(style)];
    if (r == 0) {
        TTF_Font* reference = Font(style, kReferencePoint);
        // A line skip of 120 at 100 points gives 1.2, so 60 pixels ask for 50 points.
        r = reference != nullptr ? static_cast<float>(TTF_FontLineSkip(reference)) / kReferencePoint
                                 : 1.0f;
    }
    return std::clamp(static_cast<int>(std::lround(pixels / r)), 1, 512);
}

// Closes the fonts and empties the cache, so the next Font call opens them afresh. Pointers handed
// out earlier are invalid after this.
void TextRaster::ClearFonts() {
    for (auto& [key, font] : Fonts()) {
        if (font != nullptr) TTF_CloseFont(font);
    }
    Fonts().clear();
}

TextTexture::~TextTexture() {
    Release();
}

void TextTexture::Release() {
    // After the display closed, the texture went with its renderer.
    if (texture_ != nullptr && generation_ == TextureCache::generation()) {
        DrawList::TextureGone(texture_);
        SDL_DestroyTexture(texture_);
    }
    texture_ = nullptr;
}

// Tries three answers in turn: the same look returns the kept texture, a look that differs only in
// point size may return it with a scale, and anything else is rebuilt.
SDL_Texture* TextTexture::Get(const TextLook& look) {
    // The old texture went with its renderer, so the pointer is dropped and a rebuild is forced.
    if (generation_ != TextureCache::generation()) {
        texture_ = nullptr;
        built_ = false;
    }
    if (built_ && look == look_) {
        scale_ = 1;
        return texture_;
    }
    // Stretching needs a texture to stretch; after an empty or failed build the new look goes
    // straight to Rebuild.
    if (built_ && texture_ != nullptr) {
        TextLook resized = look_;
        resized.pointSize = look.pointSize;
        // With the point size made equal, any remaining difference means different content,
        // outlinePixels included, and is rebuilt at once.
        if (resized == look) {
            if (look.pointSize == wantPoint_) {
                ++steady_;
            } else {
                wantPoint_ = look.pointSize;
                steady_ = 1;
            }
            // With a texture made at 20 points and requests for 30, the first two return it at
            // scale 1.5 and the third rebuilds it at 30. Another size in between starts the count
            // again.
            if (steady_ < kSteadyFrames) {
                scale_ = static_cast<float>(look.pointSize) / static_cast<float>(look_.pointSize);
                return texture_;
            }
        }
    }
    Rebuild(look);
    scale_ = 1;
    return texture_;
}

void TextTexture::Rebuild(const TextLook& look) {
    // Must come before generation_ is overwritten, since Release compares it to decide whether the
    // texture can still be destroyed.
    Release();
    look_ = look;
    // Set before the early returns, so a look that gives no texture is remembered as well: Get
    // returns null for it without trying again until the look or the generation changes.
    built_ = true;
    generation_ = TextureCache::generation();
    wantPoint_ = steady_ = 0;
    width_ = height_ = margin_ = 0;
    ++rebuilds_;
    SDL_Renderer* renderer = Renderer::Native();
    TTF_Font* font = TextRaster::Font(look.style, look.pointSize);
    if (look.text.empty() || renderer == nullptr || font == nullptr) return;
    TTF_Font* outlineFont = look.outlinePixels > 0
                                ? TextRaster::Font(look.style, look.pointSize, look.outlinePixels)
                                : nullptr;
    // Wrapping measures with the plain font, so outline and glow do not count towards wrapWidth.
    const auto lines = look.wrapWidth > 0 ? Wrap(font, Lines(look), look.wrapWidth) : Lines(look);
    const int lineSkip = TTF_FontLineSkip(font);
    int blockWidth = 0;
    std::vector<int> widths;
    for (const auto& line : lines) {
        widths.push_back(LineWidth(font, line));
        blockWidth = std::max(blockWidth, widths.back());
    }
    const int glowRadius = look.style == FontStyle::Digital ? std::max(1, look.pointSize / 8) : 0;
    const int outline = outlineFont != nullptr ? look.outlinePixels : 0;
    // Digital text at 40 points has a glow radius of 5 and so a margin of 10.
    margin_ = outline + 2 * glowRadius;
    // The width is at least 1 so that text made only of newlines still gets a valid canvas.
    SDL_Surface* canvas = NewCanvas(std::max(1, blockWidth) + 2 * margin_,
                                    lineSkip * static_cast<int>(lines.size()) + 2 * margin_);
    if (canvas == nullptr) return;
    for (size_t i = 0; i < lines.size(); ++i) {
        int x0 = margin_;
        // In a block 100 wide, a line of 60 starts 20 in when centred and 40 in when aligned
        // right.
        if (look.alignment == TextAlignment::Center) x0 += (blockWidth - widths[i]) / 2;
        if (look.alignment == TextAlignment::Right) x0 += blockWidth - widths[i];
        const int y = margin_ + static_cast<int>(i) * lineSkip;
        // Outlines first, so that no run's outline covers its neighbour's glyphs.
        for (TTF_Font* pass : {outlineFont, font}) {
            // Also keeps the comparisons with outlineFont below from matching when there is no
            // outline.
            if (pass == nullptr) continue;
            int x = x0;
            for (const TextRun& run : lines[i]) {
                TextRun drawn = run;
                if (pass == outlineFont) drawn.color = look.outlineColor;
                SDL_Surface* surface = RenderRun(pass, drawn);
                if (surface == nullptr) continue;
                // An outlined glyph is larger by the outline on each side, so it moves up and left
                // by that much to sit around the plain one.
                const int shift = pass == outlineFont ? outline : 0;
                BlendOver(canvas, surface, x - shift, y - shift);
                int advance = 0;
                // Both passes advance by the plain font's width; with the outlined font's width
                // the outlines would drift away from their glyphs.
                TTF_SizeUTF8(font, run.text.c_str(), &advance, nullptr);
                x += advance;
                SDL_FreeSurface(surface);
            }
        }
    }
    if (glowRadius > 0) {
        // The halo uses the look's base colour, even under tagged runs. The text is blended over
        // it and the halo surface takes the canvas's place. If Glow fails, the text is kept
        // without a halo.
        if (SDL_Surface* glow = Glow(canvas, glowRadius, look.color)) {
            BlendOver(glow, canvas, 0, 0);
            SDL_FreeSurface(canvas);
            canvas = glow;
        }
    }
    texture_ = SDL_CreateTextureFromSurface(renderer, canvas);
    if (texture_ != nullptr) DrawList::TextureChanged(texture_);
    width_ = canvas->w;
    height_ = canvas->h;
    SDL_FreeSurface(canvas);
}
