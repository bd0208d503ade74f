#include "platform/render/draw_list.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/render/draw_command.h"
#include "platform/render/draw_damage.h"
#include "platform/render/renderer.h"
#include "platform/render/sdl_pixels.h"
#include "platform/render/turned_copies.h"

namespace {
using draw_list::Box;
using draw_list::Command;
using draw_list::Frame;
using draw_list::Kind;

struct ListState {
    // The frame being recorded and the last one drawn; swapped on each drawing so neither
    // allocates once the scene has settled.
    Frame recording, drawn;
    // The clip of the commands being recorded, within the view.
    Box clip;
    // A texture's version is a number never given before, so that a texture made anew where an
    // old one was cannot pass for it.
    std::unordered_map<const SDL_Texture*, uint64_t> versions;
    uint64_t lastVersion = 0;
    uint64_t frames = 0;
    bool valid = false;
    std::optional<std::vector<SDL_Rect>> lastDamage;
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

Box ViewBox() {
    SDL_Rect view{0, 0, 0, 0};
    if (SDL_Renderer* renderer = Renderer::Native()) SDL_RenderGetViewport(renderer, &view);
    return {0, 0, static_cast<float>(view.w), static_cast<float>(view.h)};
}

void StartFrameIfNew() {
    if (S().recording.commands.empty()) S().clip = ViewBox();
}

Box Intersection(const Box& a, const Box& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

bool Whole(float v) {
    return v == std::floor(v);
}

// Keeps a command that may touch a pixel inside the clip, with the part of the clip it may
// touch: its box on whole pixels as it is (the damage counts on a cover's box being exactly what
// it paints), else a pixel wider for rounding.
void Add(Command command, const Box& touched) {
    StartFrameIfNew();
    const bool whole =
        Whole(touched.x0) && Whole(touched.y0) && Whole(touched.x1) && Whole(touched.y1);
    const float margin = whole ? 0 : 1;
    command.box = Intersection(
        {touched.x0 - margin, touched.y0 - margin, touched.x1 + margin, touched.y1 + margin},
        S().clip);
    if (!command.box.empty()) S().recording.commands.push_back(command);
}

// Clips and clears: they touch the whole view.
void AddState(Command command) {
    StartFrameIfNew();
    command.box = ViewBox();
    S().recording.commands.push_back(command);
}

Box BoxOf(const SDL_FRect& r) {
    return {std::min(r.x, r.x + r.w), std::min(r.y, r.y + r.h), std::max(r.x, r.x + r.w),
            std::max(r.y, r.y + r.h)};
}

// A copy at its own size onto whole pixels is a plain blit, cut the same by any clip.
bool PlainCopy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target) {
    int w = 0;
    int h = 0;
    if (source != nullptr) {
        w = source->w;
        h = source->h;
    } else {
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    }
    return target.w == static_cast<float>(w) && target.h == static_cast<float>(h) &&
           target.x == std::floor(target.x) && target.y == std::floor(target.y);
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

// Draws a command; with a damage rectangle, only inside it (nothing while the clip and the
// damage do not meet).
// The clip a replay is under: the frame's own, cut to the damage when only that is drawn.
struct ReplayClip {
    const SDL_Rect* damage = nullptr;
    SDL_Rect clip{0, 0, 0, 0};
    bool clipped = false;
    // The clip and the damage do not meet: nothing is drawn until the next clip.
    bool hidden = false;

    void Apply(SDL_Renderer* renderer) const {
        if (!hidden) SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
    }
};

void Run(SDL_Renderer* renderer, const Frame& frame, const Command& c, ReplayClip& state) {
    const SDL_Rect rect{c.rect[0], c.rect[1], c.rect[2], c.rect[3]};
    const SDL_FRect target{c.target[0], c.target[1], c.target[2], c.target[3]};
    const SDL_Rect* source = c.hasSource ? &rect : nullptr;
    const SDL_Rect* damage = state.damage;
    if (c.kind == Kind::Clip || c.kind == Kind::NoClip) {
        state.clipped = c.kind == Kind::Clip || damage != nullptr;
        state.clip = c.kind == Kind::Clip ? rect : (damage != nullptr ? *damage : SDL_Rect{});
        if (c.kind == Kind::Clip && damage != nullptr &&
            SDL_IntersectRect(&rect, damage, &state.clip) == SDL_FALSE)
            state.clip = {0, 0, 0, 0};
        state.hidden = state.clipped && (state.clip.w <= 0 || state.clip.h <= 0);
        state.Apply(renderer);
        return;
    }
    if (c.kind == Kind::Clear) {
        SDL_SetRenderDrawColor(renderer, c.color[0], c.color[1], c.color[2], c.color[3]);
        if (damage == nullptr) {
            SDL_RenderClear(renderer);
            return;
        }
        // SDL clears the whole target whatever the clip: a partly drawn frame fills its cut.
        SDL_RenderSetClipRect(renderer, damage);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer, damage);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        state.Apply(renderer);
        return;
    }
    if (state.hidden) return;
    switch (c.kind) {
        case Kind::Clear:
        case Kind::Clip:
        case Kind::NoClip:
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
            if (c.via.upright != nullptr) {
                const SDL_Rect at{c.via.at[0], c.via.at[1], c.via.at[2], c.via.at[3]};
                Modulate(c.via.upright, c);
                SDL_RenderCopy(renderer, c.via.upright, nullptr, &at);
                break;
            }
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

// Draws the frame, or with a damage rectangle only what may touch it, inside it.
void Replay(SDL_Renderer* renderer, const Frame& frame, const SDL_Rect* damage) {
    ReplayClip clip;
    if (damage != nullptr) {
        clip.damage = damage;
        clip.clip = *damage;
        clip.clipped = true;
    }
    clip.Apply(renderer);
    const Box cut = damage == nullptr
                        ? Box{}
                        : Box{static_cast<float>(damage->x), static_cast<float>(damage->y),
                              static_cast<float>(damage->x + damage->w),
                              static_cast<float>(damage->y + damage->h)};
    for (const Command& c : frame.commands) {
        // Outside the damage a command draws nothing; a turned copy would still be turned whole.
        if (damage != nullptr && !draw_list::SetsState(c) && !c.box.Overlaps(cut)) continue;
        Run(renderer, frame, c, clip);
    }
    SDL_RenderSetClipRect(renderer, nullptr);
}
}  // namespace

void DrawList::Clear(SDL_Color color) {
    Command c{Kind::Clear};
    c.color = Bytes(color);
    AddState(c);
}

void DrawList::SetClip(const SDL_Rect* clip) {
    Command c{clip != nullptr ? Kind::Clip : Kind::NoClip};
    if (clip != nullptr) c.rect = Ints(*clip);
    AddState(c);
    // SDL clips to the clip rectangle within the view.
    S().clip = clip != nullptr ? Intersection(BoxOf(ToFloat(*clip)), ViewBox()) : ViewBox();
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
    c.clipExact = PlainCopy(texture, source, ToFloat(target));
    Add(c, BoxOf(ToFloat(target)));
}

void DrawList::Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target,
                    SDL_Color tint) {
    Command c = TextureCommand(Kind::Copy, texture, source, tint, SDL_BLENDMODE_BLEND);
    c.target = Floats(target);
    c.clipExact = PlainCopy(texture, source, target);
    Add(c, BoxOf(target));
}

void DrawList::CopyRotated(SDL_Texture* texture, const SDL_FRect& target, double angleDegrees,
                           SDL_RendererFlip flip, SDL_Color tint, SDL_BlendMode blend) {
    Command c = TextureCommand(Kind::CopyRotated, texture, nullptr, tint, blend);
    c.target = Floats(target);
    c.angle = angleDegrees;
    c.flip = static_cast<uint8_t>(flip);
    c.clipExact = false;
    if (const auto upright = TurnedCopies::For(texture, c.version, target, angleDegrees, flip)) {
        // Its picture touches its own pixels only.
        c.via = {upright->texture, Ints(upright->at)};
        Add(c, BoxOf(ToFloat(upright->at)));
        return;
    }
    // Turned about its centre, the quad stays within the circle through its corners.
    const float cx = target.x + target.w / 2;
    const float cy = target.y + target.h / 2;
    const float r = std::hypot(target.w, target.h) / 2;
    Add(c, {cx - r, cy - r, cx + r, cy + r});
}

void DrawList::Geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                        const int* indices, int indexCount) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    // The triangles drawn, not every vertex given.
    Box box;
    for (int i = 0; i < indexCount; ++i) {
        if (indices[i] < 0 || indices[i] >= vertexCount) continue;
        const SDL_FPoint p = vertices[indices[i]].position;
        box = box.Join({p.x, p.y, std::nextafter(p.x, INFINITY), std::nextafter(p.y, INFINITY)});
    }
    StartFrameIfNew();
    if (Intersection({box.x0 - 1, box.y0 - 1, box.x1 + 1, box.y1 + 1}, S().clip).empty()) return;
    Frame& f = S().recording;
    Command c = TextureCommand(Kind::Geometry, texture, nullptr, SdlPixels::kOpaqueWhite,
                               SDL_BLENDMODE_BLEND);
    // SDL's software renderer draws a textured rectangle of two triangles as a scaled copy.
    c.clipExact = texture == nullptr;
    c.firstVertex = static_cast<uint32_t>(f.vertices.size());
    c.vertexCount = static_cast<uint32_t>(vertexCount);
    c.firstIndex = static_cast<uint32_t>(f.indices.size());
    c.indexCount = static_cast<uint32_t>(indexCount);
    f.vertices.insert(f.vertices.end(), vertices, vertices + vertexCount);
    f.indices.insert(f.indices.end(), indices, indices + indexCount);
    Add(c, box);
}

std::vector<uint32_t> DrawList::ReadPixels(SDL_Texture* texture, int width, int height) {
    std::vector<uint32_t> pixels;
    SDL_Renderer* renderer = Renderer::Native();
    if (renderer == nullptr) return pixels;
    SDL_Texture* scratch = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_TARGET, width, height);
    if (scratch == nullptr) return pixels;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    if (SDL_SetRenderTarget(renderer, scratch) == 0) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        const SDL_Color white = SdlPixels::kOpaqueWhite;
        SDL_SetTextureColorMod(texture, white.r, white.g, white.b);
        SDL_SetTextureAlphaMod(texture, white.a);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
        if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                 width * 4) != 0)
            pixels.clear();
    }
    SDL_SetRenderTarget(renderer, previous);
    SDL_DestroyTexture(scratch);
    return pixels;
}

void DrawList::TextureChanged(SDL_Texture* texture) {
    S().versions.insert_or_assign(texture, ++S().lastVersion);
}

void DrawList::TextureGone(SDL_Texture* texture) {
    S().versions.erase(texture);
    TurnedCopies::Forget(texture);
}

bool DrawList::Submit() {
    ListState& s = S();
    Frame& f = s.recording;
    if (f.commands.empty()) return false;
    TurnedCopies::EndFrame();
    SDL_Renderer* renderer = Renderer::Native();
    const bool draw = renderer != nullptr && (!s.valid || !SameFrame(f, s.drawn));
    if (draw) {
        // Where only some commands changed, only the pixels they touch are drawn again.
        const std::optional<std::vector<SDL_Rect>> damage =
            s.valid ? draw_list::Damage(f, s.drawn, ViewBox()) : std::nullopt;
        s.lastDamage = damage;
        if (damage) {
            for (const SDL_Rect& rect : *damage) Replay(renderer, f, &rect);
        } else {
            Replay(renderer, f, nullptr);
        }
        std::swap(s.drawn, f);
        s.valid = true;
        ++s.frames;
    }
    s.recording.clear();
    return draw;
}

const std::optional<std::vector<SDL_Rect>>& DrawList::lastDamage() {
    return S().lastDamage;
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
