/*
 * Turns a list of points into one triangle strip with mitred corners and rounded ends. Draw
 * projects the points to the view, turns the distance run along the line into a half width at each
 * point, lays a pair of vertices either side of each point, joins neighbouring pairs into quads,
 * then fans the caps. The whole line goes out as a single Geometry call. Its buffers are members
 * that each draw clears first, so their memory is reused.
 */
#include "platform/render/line_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/sdl_pixels.h"
#include "platform/transform.h"

namespace {
// Longest corner offset, in half widths; without a cap a hairpin bend would throw out an endless
// spike.
constexpr float kMiterLimit = 4;

// A zero vector stays zero instead of dividing by zero.
Vector2 Normalized(Vector2 v) {
    const float length = std::hypot(v.x, v.y);
    return length > 0 ? Vector2{v.x / length, v.y / length} : Vector2{};
}

// The direction given a quarter turn: a segment along (1, 0) gives (0, 1).
Vector2 Normal(Vector2 from, Vector2 to) {
    const Vector2 d = Normalized(to - from);
    return {-d.y, d.x};
}

}  // namespace

// Defined here because the header only declares SDL_Vertex, and destroying a vector of it needs
// the full type.
LineRenderer::LineRenderer() = default;
LineRenderer::~LineRenderer() = default;

void LineRenderer::SetPositionCount(int count) {
    positions.resize(static_cast<size_t>(std::max(0, count)));
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0) return;
    // Setting index 5 on a line of two points leaves points 2 to 4 default-constructed.
    if (index >= positionCount()) SetPositionCount(index + 1);
    positions[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return positions[static_cast<size_t>(index)];
}

void LineRenderer::SetWidth(float start, float end) {
    startWidth = start;
    endWidth = end;
}

Vector3 LineRenderer::SortPoint() const {
    // The first point's depth orders the whole line; an empty line falls back to its object's
    // position.
    if (positions.empty()) return transform().position();
    return useWorldSpace ? positions.front() : transform().TransformPoint(positions.front());
}

void LineRenderer::Draw(const Camera& camera) {
    // Project, dropping points that coincide on screen (they have no direction).
    points_.clear();
    halfWidths_.clear();
    float total = 0;
    Vector3 previous;
    for (size_t i = 0; i < positions.size(); ++i) {
        const Vector3 world =
            useWorldSpace ? positions[i] : transform().TransformPoint(positions[i]);
        // Added before the drop test below, so skipped points still count towards the length and
        // the taper stays true.
        if (i > 0) total += Vector3::Distance(previous, world);
        previous = world;
        const Vector2 point = camera.WorldToView(world);
        // Measured from the last point kept, not the last one read, so a run of tiny steps still
        // yields a point once they add up.
        if (!points_.empty() &&
            std::hypot(point.x - points_.back().x, point.y - points_.back().y) < 0.01f)
            continue;
        points_.push_back(point);
        halfWidths_.push_back(total);  // the distance along the line, for now
    }
    if (points_.size() < 2) return;
    const float pixels = camera.pixelsPerUnit().y;
    for (float& w : halfWidths_) {
        const float t = total > 0 ? w / total : 0;
        // Distance becomes half width in pixels: halfway along a line going from 1 to 3 units
        // wide, at 100 pixels per unit, 2 * 100 / 2 = 100.
        w = Mathf::Lerp(startWidth, endWidth, t) * pixels / 2;
    }

    const Color c = material.color;
    const SDL_Color color = SdlPixels::ColorOf(c);
    vertices_.clear();
    indices_.clear();
    auto vertex = [&](Vector2 p) {
        vertices_.push_back({{p.x, p.y}, color, {0, 0}});
        return static_cast<int>(vertices_.size()) - 1;
    };
    const size_t n = points_.size();
    int lastLeft = -1;
    int lastRight = -1;
    for (size_t i = 0; i < n; ++i) {
        Vector2 offset;
        if (i == 0) {
            offset = Normal(points_[0], points_[1]) * halfWidths_[i];
        } else if (i == n - 1) {
            offset = Normal(points_[n - 2], points_[n - 1]) * halfWidths_[i];
        } else {
            const Vector2 before = Normal(points_[i - 1], points_[i]);
            const Vector2 after = Normal(points_[i], points_[i + 1]);
            const Vector2 miter = Normalized(before + after);
            const float cosine = miter.x * after.x + miter.y * after.y;
            // Dividing by the cosine keeps the band's width through the bend: a right-angle corner
            // has cosine 0.71 and reaches 1.41 half widths. Below a cosine of 0.25 the limit holds
            // it at 4.
            offset = miter * (halfWidths_[i] / std::max(cosine, 1 / kMiterLimit));
        }
        const int left = vertex(points_[i] + offset);
        const int right = vertex(points_[i] - offset);
        if (i > 0) {
            // Two triangles fill the quad from the previous pair to this one. Both quads at a
            // corner share its pair, so they meet without a gap.
            for (int k : {lastLeft, lastRight, left, lastRight, right, left}) indices_.push_back(k);
        }
        lastLeft = left;
        lastRight = right;
    }
    // Half discs at both ends, fanned around the end point.
    for (int end = 0; end < 2 && numCapVertices > 0; ++end) {
        const Vector2 tip = end == 0 ? points_[0] : points_[n - 1];
        const Vector2 inward =
            Normalized(end == 0 ? points_[1] - points_[0] : points_[n - 2] - points_[n - 1]);
        const float radius = halfWidths_[end == 0 ? 0 : n - 1];
        // Starts a quarter turn past inward and sweeps half a turn: with inward at 0 degrees the
        // rim runs from 90 to 270, its middle pointing away from the line.
        const float base = std::atan2(inward.y, inward.x) + std::numbers::pi_v<float> / 2;
        const int centre = vertex(tip);
        // With 4 cap vertices there are 5 steps, so 6 rim points and 5 triangles.
        const int steps = numCapVertices + 1;
        int prior = -1;
        for (int s = 0; s <= steps; ++s) {
            const float a = base + std::numbers::pi_v<float> * static_cast<float>(s) /
                                       static_cast<float>(steps);
            const int rim = vertex({tip.x + std::cos(a) * radius, tip.y + std::sin(a) * radius});
            if (prior >= 0) {
                for (int k : {centre, prior, rim}) indices_.push_back(k);
            }
            prior = rim;
        }
    }
    DrawList::Geometry(nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
}
