#include "platform/render/raster_store.h"
#include "platform/render/sdl_pixels.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>

namespace {
constexpr std::array<char, 8> kMagic = {'C', 'V', 'R', 'A', 'S', 'T', 'R', '1'};

struct Header {
    std::array<char, 8> magic;
    int32_t width;
    int32_t height;
};

// FNV-1a over the SVG, the asked size and the rasterer's version.
uint64_t Key(std::string_view svg, int width, int height) {
    constexpr uint64_t kOffsetBasis = 0xcbf29ce484222325ULL;
    constexpr uint64_t kPrime = 0x100000001b3ULL;
    uint64_t h = kOffsetBasis;
    const auto mix = [&h](std::string_view bytes) {
        for (char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * kPrime;
    };
    mix(svg);
    mix(std::to_string(width) + "x" + std::to_string(height) + " SDL_image " +
        std::to_string(SDL_IMAGE_MAJOR_VERSION) + "." + std::to_string(SDL_IMAGE_MINOR_VERSION) +
        "." + std::to_string(SDL_IMAGE_PATCHLEVEL));
    return h;
}

std::filesystem::path FileFor(std::string_view svg, int width, int height) {
    const std::filesystem::path folder = RasterStore::Folder();
    if (folder.empty()) return {};
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.raster",
                  static_cast<unsigned long long>(Key(svg, width, height)));
    return folder / name;
}
}  // namespace

std::filesystem::path RasterStore::Folder() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg != nullptr && *xdg != '\0')
        return std::filesystem::path(xdg) / "corvantis" / "rasters";
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return std::filesystem::path(home) / ".cache" / "corvantis" / "rasters";
    return {};
}

SDL_Surface* RasterStore::Load(std::string_view svg, int width, int height) {
    const std::filesystem::path file = FileFor(svg, width, height);
    if (file.empty()) return nullptr;
    std::ifstream in(file, std::ios::binary);
    Header header{};
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header) || header.magic != kMagic ||
        header.width <= 0 || header.height <= 0 || header.width > 8192 || header.height > 8192)
        return nullptr;
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, header.width, header.height, 32,
                                                        SDL_PIXELFORMAT_ARGB8888);
    if (image == nullptr) return nullptr;
    const auto rowBytes = static_cast<std::streamsize>(header.width) * 4;
    for (int y = 0; y < header.height; ++y) {
        if (!in.read(reinterpret_cast<char*>(SdlPixels::Row(*image, y)), rowBytes)) {
            SDL_FreeSurface(image);
            return nullptr;
        }
    }
    // A longer file is not one this code wrote.
    if (in.peek() != std::ifstream::traits_type::eof()) {
        SDL_FreeSurface(image);
        return nullptr;
    }
    return image;
}

void RasterStore::Save(std::string_view svg, int width, int height, const SDL_Surface& image) {
    if (image.format->format != SDL_PIXELFORMAT_ARGB8888) return;
    const std::filesystem::path file = FileFor(svg, width, height);
    if (file.empty()) return;
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) return;
    // Written aside and renamed, so a reader (another run) never sees half a file; named by
    // process and by write, as rasters are saved from several threads at once.
    static std::atomic<unsigned> writes = 0;
    const std::filesystem::path part = file.string() + "." +
                                       std::to_string(static_cast<long>(getpid())) + "." +
                                       std::to_string(writes++) + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        const Header header{kMagic, image.w, image.h};
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        for (int y = 0; y < image.h; ++y) {
            out.write(reinterpret_cast<const char*>(SdlPixels::Row(image, y)),
                      static_cast<std::streamsize>(image.w) * 4);
        }
        if (!out) {
            out.close();
            std::filesystem::remove(part, error);
            return;
        }
    }
    std::filesystem::rename(part, file, error);
    if (error) std::filesystem::remove(part, error);
}
