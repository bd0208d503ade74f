// Build step: rasters an SVG at a square size into a PNG, with the same SVG renderer as the game
// (the desktop icons at the icon theme's fixed sizes).
#include <SDL.h>
#include <SDL_image.h>

#include <charconv>
#include <cstdio>
#include <string_view>

int main(int argc, char** argv) {
    int size = 0;
    const std::string_view sizeText = argc == 4 ? argv[2] : "";
    const auto [end, error] =
        std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
    if (argc != 4 || error != std::errc() || end != sizeText.data() + sizeText.size() ||
        size <= 0) {
        std::fputs("usage: svg_to_png IN.svg SIZE OUT.png\n", stderr);
        return 2;
    }
    SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
    SDL_Surface* image = in != nullptr ? IMG_LoadSizedSVG_RW(in, size, size) : nullptr;
    // This loader leaves the stream open.
    if (in != nullptr) SDL_RWclose(in);
    if (image == nullptr) {
        std::fprintf(stderr, "svg_to_png: cannot raster %s: %s\n", argv[1], SDL_GetError());
        return 1;
    }
    const bool saved = IMG_SavePNG(image, argv[3]) == 0;
    SDL_FreeSurface(image);
    if (!saved) {
        std::fprintf(stderr, "svg_to_png: cannot write %s: %s\n", argv[3], SDL_GetError());
        return 1;
    }
    return 0;
}
