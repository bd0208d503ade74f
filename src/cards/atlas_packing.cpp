/*
 * Builds a texture atlas out of separate pictures. PackAtlas rasters each picture, lets
 * stb_rect_pack place rectangles that include border and padding, then copies the placed pictures
 * into the target and appends a shape for each to the atlas. A rectangle's id is its index in the
 * descriptor's list, and it ties the rectangle to its item and its raster throughout. Pictures
 * that fail are skipped, and the rest still go in.
 */
#include "cards/atlas_packing.h"

#include <SDL.h>
#include <stb_rect_pack.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "cards/atlas_desc.h"
#include "platform/debug.h"
#include "platform/game_object.h"
#include "platform/render/sdl_pixels.h"
#include "platform/render/sprite.h"
#include "platform/render/texture_2d.h"
#include "platform/render/texture_cache.h"

namespace {
using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Does no bounds check: the caller must keep x and y inside the picture, as Blit does by clamping.
uint32_t PixelOf(const SDL_Surface& image, int x, int y) {
    return SdlPixels::Row(image, y)[x];
}

// Copies the picture with its edge texels repeated `border` deep all round, so that sampling at
// the shape's very edge never reaches a neighbour or the transparent gap.
void Blit(const SDL_Surface& image, int border, Texture2D& target, int left, int top) {
    // Runs over the picture and its border, clamping the source position to the nearest edge
    // texel. With a width of 10 and a border of 2, x goes from -2 to 11: -2 and -1 read column 0,
    // 10 and 11 read column 9.
    for (int y = -border; y < image.h + border; ++y) {
        const int ty = top + y;
        if (ty < 0 || ty >= target.height()) continue;
        uint32_t* row = target.row(ty);
        const int sy = std::clamp(y, 0, image.h - 1);
        for (int x = -border; x < image.w + border; ++x) {
            const int tx = left + x;
            if (tx < 0 || tx >= target.width()) continue;
            row[tx] = PixelOf(image, std::clamp(x, 0, image.w - 1), sy);
        }
    }
}
}  // namespace

int PackAtlas(AtlasDesc& desc) {
    const std::string prefix = "AtlasDesc " + desc.gameObject().name + ": ";
    if (auto problem = desc.Validate()) {
        Debug::LogError(prefix + *problem);
        return 0;
    }
    if (!desc.Target) {
        Debug::LogError(prefix + "Target texture is not set.");
        return 0;
    }
    Texture2D& target = *desc.Target;
    const int padding = std::max(0, desc.Padding);

    std::vector<SurfacePtr> images;
    std::vector<stbrp_rect> rects;
    for (size_t i = 0; i < desc.List.size(); ++i) {
        const AtlasDesc::Item& item = desc.List[i];
        SDL_Surface* raster = nullptr;
        if (item.Image != nullptr) {
            raster =
                TextureCache::RasterImage(*item.Image, static_cast<int>(item.Image->pixelSize().x),
                                          static_cast<int>(item.Image->pixelSize().y));
        }
        // Stored even when null, so that images stays in step with the list and a rectangle's id
        // can index both.
        images.emplace_back(raster, SDL_FreeSurface);
        if (raster == nullptr) {
            Debug::LogError(prefix + "cannot raster the picture of '" + item.AtlasShape + "'");
            continue;
        }
        // Rounded up to whole texels, so a border of 1.5 becomes 2; a negative one counts as 0.
        const int border = static_cast<int>(std::ceil(std::max(0.0f, item.BorderPixels)));
        // Each rectangle carries the gap to its right and lower neighbours; the packing area
        // is as much larger, so the last row and column need none.
        stbrp_rect rect{};
        rect.id = static_cast<int>(i);
        // A picture 64 wide with a border of 2 and a padding of 4 asks for 64 + 4 + 4 = 72.
        rect.w = raster->w + 2 * border + padding;
        rect.h = raster->h + 2 * border + padding;
        rects.push_back(rect);
    }

    // One node per column of the packing area: with fewer nodes than columns, stb_rect_pack may
    // round widths up and waste space.
    std::vector<stbrp_node> nodes(static_cast<size_t>(target.width() + padding));
    stbrp_context context;
    stbrp_init_target(&context, target.width() + padding, target.height() + padding, nodes.data(),
                      static_cast<int>(nodes.size()));
    stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()));

    // Shapes go in list order, whatever order they were placed in, so that the first of two
    // equal ids stays the one found.
    std::sort(rects.begin(), rects.end(), [](auto& a, auto& b) { return a.id < b.id; });
    int added = 0;
    int missing = 0;
    const auto w = static_cast<float>(target.width());
    const auto h = static_cast<float>(target.height());
    for (const stbrp_rect& rect : rects) {
        if (!rect.was_packed) {
            ++missing;
            continue;
        }
        const AtlasDesc::Item& item = desc.List[static_cast<size_t>(rect.id)];
        const SDL_Surface& image = *images[static_cast<size_t>(rect.id)];
        // Undoes the sum made for the rectangle: (72 - 4 - 64) / 2 gives back the border of 2. The
        // shape then covers the picture alone, without its border.
        const int border = (rect.w - padding - image.w) / 2;
        const int left = rect.x + border;
        const int top = rect.y + border;
        Blit(image, border, target, left, top);
        CardShape shape;
        shape.Id = item.AtlasShape;
        shape.Image = desc.Target;
        // Rows count down from the top while texture coordinates count up from the bottom, so the
        // picture's lower edge gives Min.y. In a target 256 high, a picture 64 high at top 2 spans
        // 1 - 66/256 = 0.742 to 1 - 2/256 = 0.992.
        shape.Min = {static_cast<float>(left) / w, 1 - static_cast<float>(top + image.h) / h};
        shape.Max = {static_cast<float>(left + image.w) / w, 1 - static_cast<float>(top) / h};
        desc.Atlas->ShapeList.push_back(std::move(shape));
        ++added;
    }
    if (missing > 0) {
        Debug::LogError(prefix + std::to_string(missing) + " pictures do not fit the " +
                        std::to_string(target.width()) + "x" + std::to_string(target.height()) +
                        " target");
    }
    target.Apply();
    return added;
}
