#pragma once

#include <filesystem>
#include <string_view>

struct SDL_Surface;

// SVG rasters kept between runs in the user's cache folder ($XDG_CACHE_HOME/corvantis/rasters,
// else ~/.cache/corvantis/rasters), keyed by the SVG text and the asked size: rastering the
// cabinet alone takes longer than the rest of a start. Anything unreadable counts as absent,
// so the caller rasters again.
namespace RasterStore {
// An ARGB8888 surface the caller frees, or null.
SDL_Surface* Load(std::string_view svg, int width, int height);
// Stores an ARGB8888 surface; failures are ignored (the next start rasters again). Load and
// Save may run on several threads at once.
void Save(std::string_view svg, int width, int height, const SDL_Surface& image);
// Empty when neither XDG_CACHE_HOME nor HOME is set.
std::filesystem::path Folder();
}  // namespace RasterStore
