#pragma once

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

// The draw list's recorded frame (draw_list.cpp records and replays it, draw_damage.cpp
// compares two of them).
namespace draw_list {
enum class Kind : uint8_t { Clear, Clip, NoClip, Fill, Copy, CopyRotated, Geometry };

// View pixels a command may touch: x0 ≤ x < x1, y0 ≤ y < y1.
struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool operator==(const Box&) const = default;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool Holds(const Box& o) const { return x0 <= o.x0 && y0 <= o.y0 && o.x1 <= x1 && o.y1 <= y1; }
    Box Join(const Box& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
};

// A turned copy's upright picture (turned_copies.h), once it has one, and where it goes: drawn
// from it, the copy is a plain copy, the same inside any clip.
struct Via {
    SDL_Texture* upright = nullptr;
    std::array<int, 4> at{};
    bool operator==(const Via&) const = default;
};

// Plain values only, so that two frames compare member by member.
struct Command {
    Kind kind;
    bool hasSource = false;
    // Draws the same pixels inside any clip as it does whole (a plain copy or fill, untextured
    // triangles); a scaled or turned copy samples its texture by where the clip cuts it.
    bool clipExact = true;
    uint8_t blend = SDL_BLENDMODE_BLEND;
    uint8_t flip = SDL_FLIP_NONE;
    std::array<Uint8, 4> color{};
    SDL_Texture* texture = nullptr;
    uint64_t version = 0;       // of the texture's pixels
    std::array<int, 4> rect{};  // the source, or the clip
    std::array<float, 4> target{};
    double angle = 0;
    Box box{};  // what it may touch, within the view
    uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    Via via{};
    bool operator==(const Command&) const = default;
};

struct Frame {
    std::vector<Command> commands;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    void clear() {
        commands.clear();
        vertices.clear();
        indices.clear();
    }
};
}  // namespace draw_list
