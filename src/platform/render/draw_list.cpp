#include "platform/render/draw_list.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/render/renderer.h"

namespace {
enum class Kind : uint8_t { Clear, Clip, NoClip, Fill, Copy, CopyRotated, Geometry };

// Plain values only, so that two frames compare member by member.
struct Command {
    Kind kind;
    bool hasSource = false;
    uint8_t blend = SDL_BLENDMODE_BLEND;
    uint8_t flip = SDL_FLIP_NONE;
    std::array<Uint8, 4> color{};
    SDL_Texture* texture = nullptr;
    uint64_t version = 0;       // of the texture's pixels
    std::array<int, 4> rect{};  // the source, or the clip
    std::array<float, 4> target{};
    double angle = 0;
    uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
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

struct ListState {
    // The frame being recorded and the last one drawn; swapped on each drawing so neither
    // allocates once the scene has settled.
    Frame recording, drawn;
    // The clip of the commands being recorded, as a box (x0, y0, x1, y1); the view while none.
    std::array<float, 4> clip{};
    // A texture's version is a number never given before, so that a texture made anew where an
    // old one was cannot pass for it.
    std::unordered_map<const SDL_Texture*, uint64_t> versions;
    uint64_t lastVersion = 0;
    uint64_t frames = 0;
    bool valid = false;
};

ListState& S() {
    static auto* state = new ListState;
    return *state;
}

std::array<Uint8, 4> Bytes(SDL_Color c) {
    return {c.r, c.g, c.b, c.a};
}

std::array<int, 4> Ints(const SDL_Rect& r) {
    return {r.x, r.y, r.w, r.h};
}

std::array<float, 4> Floats(const SDL_FRect& r) {
    return {r.x, r.y, r.w, r.h};
}

// SDL draws whole-pixel rectangles through its float forms.
SDL_FRect ToFloat(const SDL_Rect& r) {
    return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
            static_cast<float>(r.h)};
}

std::array<float, 4> ViewBox() {
    SDL_Rect view{0, 0, 0, 0};
    if (SDL_Renderer* renderer = Renderer::Native()) SDL_RenderGetViewport(renderer, &view);
    return {0, 0, static_cast<float>(view.w), static_cast<float>(view.h)};
}

void StartFrameIfNew() {
    if (S().recording.commands.empty()) S().clip = ViewBox();
}

// Whether a box (x0, y0, x1, y1) may touch a pixel inside the clip; a pixel of margin covers
// rounding to whole pixels.
bool Touches(std::array<float, 4> box) {
    StartFrameIfNew();
    const auto& clip = S().clip;
    return box[2] + 1 >= clip[0] && box[0] - 1 <= clip[2] && box[3] + 1 >= clip[1] &&
           box[1] - 1 <= clip[3];
}

void Add(const Command& command, std::array<float, 4> box) {
    if (Touches(box)) S().recording.commands.push_back(command);
}

void Add(const Command& command) {
    StartFrameIfNew();
    S().recording.commands.push_back(command);
}

std::array<float, 4> BoxOf(const SDL_FRect& r) {
    return {std::min(r.x, r.x + r.w), std::min(r.y, r.y + r.h), std::max(r.x, r.x + r.w),
            std::max(r.y, r.y + r.h)};
}

uint64_t VersionOf(const SDL_Texture* texture) {
    const auto found = S().versions.find(texture);
    return found == S().versions.end() ? 0 : found->second;
}

Command TextureCommand(Kind kind, SDL_Texture* texture, const SDL_Rect* source, SDL_Color tint,
                       SDL_BlendMode blend) {
    Command c{kind};
    c.texture = texture;
    c.version = VersionOf(texture);
    c.hasSource = source != nullptr;
    if (source != nullptr) c.rect = Ints(*source);
    c.color = Bytes(tint);
    c.blend = static_cast<uint8_t>(blend);
    return c;
}

bool SameFrame(const Frame& a, const Frame& b) {
    // As bytes: equal bytes draw equal pixels (a -0 against a 0 only costs a redraw).
    return a.commands == b.commands && a.indices == b.indices &&
           a.vertices.size() == b.vertices.size() &&
           (a.vertices.empty() || std::memcmp(a.vertices.data(), b.vertices.data(),
                                              a.vertices.size() * sizeof(SDL_Vertex)) == 0);
}

void Modulate(SDL_Texture* texture, const Command& c) {
    SDL_SetTextureBlendMode(texture, static_cast<SDL_BlendMode>(c.blend));
    SDL_SetTextureColorMod(texture, c.color[0], c.color[1], c.color[2]);
    SDL_SetTextureAlphaMod(texture, c.color[3]);
}

void Run(SDL_Renderer* renderer, const Frame& frame, const Command& c) {
    const SDL_Rect rect{c.rect[0], c.rect[1], c.rect[2], c.rect[3]};
    const SDL_FRect target{c.target[0], c.target[1], c.target[2], c.target[3]};
    const SDL_Rect* source = c.hasSource ? &rect : nullptr;
    switch (c.kind) {
        case Kind::Clear:
            SDL_SetRenderDrawColor(renderer, c.color[0], c.color[1], c.color[2], c.color[3]);
            SDL_RenderClear(renderer);
            break;
        case Kind::Clip:
            SDL_RenderSetClipRect(renderer, &rect);
            break;
        case Kind::NoClip:
            SDL_RenderSetClipRect(renderer, nullptr);
            break;
        case Kind::Fill:
            // Untextured triangles blend by the renderer's mode, so it is put back after.
            SDL_SetRenderDrawBlendMode(renderer, static_cast<SDL_BlendMode>(c.blend));
            SDL_SetRenderDrawColor(renderer, c.color[0], c.color[1], c.color[2], c.color[3]);
            SDL_RenderFillRectF(renderer, &target);
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            break;
        case Kind::Copy:
            Modulate(c.texture, c);
            SDL_RenderCopyF(renderer, c.texture, source, &target);
            break;
        case Kind::CopyRotated:
            Modulate(c.texture, c);
            SDL_RenderCopyExF(renderer, c.texture, nullptr, &target, c.angle, nullptr,
                              static_cast<SDL_RendererFlip>(c.flip));
            break;
        case Kind::Geometry:
            if (c.texture != nullptr) Modulate(c.texture, c);
            SDL_RenderGeometry(renderer, c.texture, frame.vertices.data() + c.firstVertex,
                               static_cast<int>(c.vertexCount), frame.indices.data() + c.firstIndex,
                               static_cast<int>(c.indexCount));
            break;
    }
}
}  // namespace

void DrawList::Clear(SDL_Color color) {
    Command c{Kind::Clear};
    c.color = Bytes(color);
    Add(c);
}

void DrawList::SetClip(const SDL_Rect* clip) {
    Command c{clip != nullptr ? Kind::Clip : Kind::NoClip};
    if (clip != nullptr) c.rect = Ints(*clip);
    Add(c);
    // SDL clips to the clip rectangle within the view.
    const auto view = ViewBox();
    S().clip = view;
    if (clip != nullptr) {
        const auto box = BoxOf(ToFloat(*clip));
        S().clip = {std::max(box[0], view[0]), std::max(box[1], view[1]), std::min(box[2], view[2]),
                    std::min(box[3], view[3])};
    }
}

void DrawList::FillRect(const SDL_Rect& rect, SDL_Color color, SDL_BlendMode blend) {
    Command c{Kind::Fill};
    c.target = Floats(ToFloat(rect));
    c.color = Bytes(color);
    c.blend = static_cast<uint8_t>(blend);
    Add(c, BoxOf(ToFloat(rect)));
}

void DrawList::FillRect(const SDL_FRect& rect, SDL_Color color) {
    Command c{Kind::Fill};
    c.target = Floats(rect);
    c.color = Bytes(color);
    Add(c, BoxOf(rect));
}

void DrawList::Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_Rect& target,
                    SDL_Color tint, SDL_BlendMode blend) {
    Command c = TextureCommand(Kind::Copy, texture, source, tint, blend);
    c.target = Floats(ToFloat(target));
    Add(c, BoxOf(ToFloat(target)));
}

void DrawList::Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target,
                    SDL_Color tint) {
    Command c = TextureCommand(Kind::Copy, texture, source, tint, SDL_BLENDMODE_BLEND);
    c.target = Floats(target);
    Add(c, BoxOf(target));
}

void DrawList::CopyRotated(SDL_Texture* texture, const SDL_FRect& target, double angleDegrees,
                           SDL_RendererFlip flip, SDL_Color tint) {
    Command c = TextureCommand(Kind::CopyRotated, texture, nullptr, tint, SDL_BLENDMODE_BLEND);
    c.target = Floats(target);
    c.angle = angleDegrees;
    c.flip = static_cast<uint8_t>(flip);
    // Turned about its centre, the quad stays within the circle through its corners.
    const float cx = target.x + target.w / 2, cy = target.y + target.h / 2;
    const float r = std::hypot(target.w, target.h) / 2;
    Add(c, {cx - r, cy - r, cx + r, cy + r});
}

void DrawList::Geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                        const int* indices, int indexCount) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    std::array<float, 4> box{vertices[0].position.x, vertices[0].position.y, vertices[0].position.x,
                             vertices[0].position.y};
    for (int i = 1; i < vertexCount; ++i) {
        const SDL_FPoint p = vertices[i].position;
        box = {std::min(box[0], p.x), std::min(box[1], p.y), std::max(box[2], p.x),
               std::max(box[3], p.y)};
    }
    if (!Touches(box)) return;
    Frame& f = S().recording;
    Command c =
        TextureCommand(Kind::Geometry, texture, nullptr, {255, 255, 255, 255}, SDL_BLENDMODE_BLEND);
    c.firstVertex = static_cast<uint32_t>(f.vertices.size());
    c.vertexCount = static_cast<uint32_t>(vertexCount);
    c.firstIndex = static_cast<uint32_t>(f.indices.size());
    c.indexCount = static_cast<uint32_t>(indexCount);
    f.vertices.insert(f.vertices.end(), vertices, vertices + vertexCount);
    f.indices.insert(f.indices.end(), indices, indices + indexCount);
    Add(c);
}

void DrawList::TextureChanged(SDL_Texture* texture) {
    S().versions.insert_or_assign(texture, ++S().lastVersion);
}

void DrawList::TextureGone(SDL_Texture* texture) {
    S().versions.erase(texture);
}

bool DrawList::Submit() {
    ListState& s = S();
    Frame& f = s.recording;
    if (f.commands.empty()) return false;
    SDL_Renderer* renderer = Renderer::Native();
    const bool draw = renderer != nullptr && (!s.valid || !SameFrame(f, s.drawn));
    if (draw) {
        for (const Command& c : f.commands) Run(renderer, f, c);
        SDL_RenderSetClipRect(renderer, nullptr);
        std::swap(s.drawn, f);
        s.valid = true;
        ++s.frames;
    }
    s.recording.clear();
    return draw;
}

uint64_t DrawList::drawnFrames() {
    return S().frames;
}

void DrawList::Reset() {
    S().recording.clear();
    S().valid = false;
}

void DrawList::Forget() {
    Reset();
    S().versions.clear();
}
