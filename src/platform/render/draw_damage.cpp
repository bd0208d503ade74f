#include "platform/render/draw_damage.h"
#include "platform/render/sdl_pixels.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace draw_list {
namespace {
// Equal commands over equal vertices and indices, wherever each frame keeps them.
bool SameCommand(const Command& a, const Frame& fa, const Command& b, const Frame& fb) {
    Command x = a;
    Command y = b;
    x.firstVertex = x.firstIndex = y.firstVertex = y.firstIndex = 0;
    if (!(x == y)) return false;
    if (a.kind != Kind::Geometry) return true;
    return std::memcmp(fa.vertices.data() + a.firstVertex, fb.vertices.data() + b.firstVertex,
                       a.vertexCount * sizeof(SDL_Vertex)) == 0 &&
           std::memcmp(fa.indices.data() + a.firstIndex, fb.indices.data() + b.firstIndex,
                       a.indexCount * sizeof(int)) == 0;
}

// A run of copies that paint one texture's opaque parts over whatever lies beneath (the parts
// of one texture never overlap).
struct Cover {
    size_t first, last;
};

bool Paints(const Command& c) {
    return c.kind == Kind::Copy && c.blend == SDL_BLENDMODE_NONE && c.clipExact &&
           c.color == std::array<Uint8, 4>{SdlPixels::kOpaqueWhite.r, SdlPixels::kOpaqueWhite.g,
                                           SdlPixels::kOpaqueWhite.b, SdlPixels::kOpaqueWhite.a};
}

std::vector<Cover> Covers(const Frame& frame) {
    std::vector<Cover> covers;
    const auto& commands = frame.commands;
    for (size_t i = 0; i < commands.size(); ++i) {
        if (!Paints(commands[i])) continue;
        size_t last = i;
        while (last + 1 < commands.size() && Paints(commands[last + 1]) &&
               commands[last + 1].texture == commands[i].texture)
            ++last;
        covers.push_back({i, last});
        i = last;
    }
    return covers;
}

float Area(const Box& b) {
    return b.empty() ? 0 : (b.x1 - b.x0) * (b.y1 - b.y0);
}

// Whether what command `index` draws in `box` is painted over by a later cover of the new frame.
// A cover that changed is in the damage itself, so what it hides is drawn again anyway; one that
// did not hid the same pixels in the last frame.
bool Hidden(const Box& box, size_t index, const Frame& frame, const std::vector<Cover>& covers) {
    for (const Cover& cover : covers) {
        if (cover.first <= index) continue;
        float covered = 0;
        for (size_t k = cover.first; k <= cover.last; ++k) {
            const Box& part = frame.commands[k].box;
            covered += Area({std::max(box.x0, part.x0), std::max(box.y0, part.y0),
                             std::min(box.x1, part.x1), std::min(box.y1, part.y1)});
        }
        if (covered >= Area(box) * (1 - 1e-6f)) return true;
    }
    return false;
}

// Out to whole pixels, a pixel wider for rounding, within the view.
Box Widened(const Box& b, const Box& view) {
    return {std::max(view.x0, std::floor(b.x0) - 1), std::max(view.y0, std::floor(b.y0) - 1),
            std::min(view.x1, std::ceil(b.x1) + 1), std::min(view.y1, std::ceil(b.y1) + 1)};
}
// The changed middle: what lies between the longest equal start and the longest equal end.
struct Middle {
    size_t first;
    size_t endNow;
    size_t endBefore;
};

Middle ChangedMiddle(const Frame& now, const Frame& before) {
    const auto& a = now.commands;
    const auto& b = before.commands;
    size_t first = 0;
    while (first < a.size() && first < b.size() && SameCommand(a[first], now, b[first], before))
        ++first;
    size_t tail = 0;
    while (tail < a.size() - first && tail < b.size() - first &&
           SameCommand(a[a.size() - 1 - tail], now, b[b.size() - 1 - tail], before))
        ++tail;
    return {first, a.size() - tail, b.size() - tail};
}

// Draws the same pixels inside any clip as whole: a plain copy, or a turned one drawn from its
// upright picture. A turned copy that takes its picture up changes, so it is drawn whole then.
bool Cuttable(const Command& c) {
    return c.clipExact || c.via.upright != nullptr;
}

// Grown until a command cut by the damage's edge lies wholly inside it or outside it.
Box Whole(Box damage, const Frame& now, const Box& view) {
    for (bool grown = true; grown && !damage.empty();) {
        grown = false;
        for (const Command& c : now.commands) {
            if (Cuttable(c) || !c.box.Overlaps(damage) || damage.Holds(c.box)) continue;
            damage = Widened(damage.Join(c.box), view);
            grown = true;
        }
    }
    return damage;
}

// Past this many changes, replaying a rectangle for each costs more than drawing their span once.
constexpr size_t kMostRects = 64;

// Whole pixels, each holding whole what the clip would cut, none overlapping another: rectangles
// that meet are joined (and grown again) until none do.
std::vector<Box> Settled(const std::vector<Box>& changed, const Frame& now, const Box& view) {
    std::vector<Box> boxes;
    // A turning wheel changes everywhere at once.
    if (changed.size() > kMostRects) {
        Box all;
        for (const Box& b : changed) all = all.Join(b);
        all = Whole(Widened(all, view), now, view);
        if (!all.empty()) boxes.push_back(all);
        return boxes;
    }
    boxes.reserve(changed.size());
    for (const Box& b : changed) {
        const Box whole = Whole(Widened(b, view), now, view);
        if (!whole.empty()) boxes.push_back(whole);
    }
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < boxes.size() && !joined; ++i) {
            for (size_t k = i + 1; k < boxes.size(); ++k) {
                if (!boxes[i].Overlaps(boxes[k])) continue;
                boxes[i] = Whole(boxes[i].Join(boxes[k]), now, view);
                boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(k));
                joined = true;
                break;
            }
        }
    }
    return boxes;
}
}  // namespace

bool SetsState(const Command& c) {
    return c.kind == Kind::Clear || c.kind == Kind::Clip || c.kind == Kind::NoClip;
}

std::optional<std::vector<SDL_Rect>> Damage(const Frame& now, const Frame& before,
                                            const Box& view) {
    const auto& a = now.commands;
    const auto& b = before.commands;
    const auto [first, endNow, endBefore] = ChangedMiddle(now, before);
    const std::vector<Cover> covers = Covers(now);
    std::vector<Box> changed;
    const auto add = [&](const Box& box, size_t index) {
        if (!Hidden(box, index, now, covers)) changed.push_back(box);
    };
    if (endNow - first == endBefore - first) {
        // As many commands as before: each that changed, in the old place and the new.
        for (size_t i = first; i < endNow; ++i) {
            if (SameCommand(a[i], now, b[i], before)) continue;
            if (SetsState(a[i]) || SetsState(b[i])) return std::nullopt;
            add(a[i].box, i);
            if (!(b[i].box == a[i].box)) add(b[i].box, i);
        }
    } else {
        // Commands came or went (an object shown or hidden): the whole middle, old and new, which
        // must leave the clip as it found it; only covers after it hide any of it.
        const size_t last = std::max(endNow, first + 1) - 1;
        for (size_t i = first; i < endNow; ++i) {
            if (SetsState(a[i])) return std::nullopt;
            add(a[i].box, last);
        }
        for (size_t i = first; i < endBefore; ++i) {
            if (SetsState(b[i])) return std::nullopt;
            add(b[i].box, last);
        }
    }
    const std::vector<Box> boxes = Settled(changed, now, view);
    if (boxes.empty()) return std::nullopt;
    std::vector<SDL_Rect> rects;
    rects.reserve(boxes.size());
    for (const Box& box : boxes) {
        const auto x = static_cast<int>(box.x0);
        const auto y = static_cast<int>(box.y0);
        rects.push_back({x, y, static_cast<int>(box.x1) - x, static_cast<int>(box.y1) - y});
    }
    return rects;
}
}  // namespace draw_list
