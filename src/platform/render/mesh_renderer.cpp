#include "platform/render/mesh_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <variant>

#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/sdl_pixels.h"
#include "platform/render/sprite.h"
#include "platform/render/texture_2d.h"
#include "platform/transform.h"

namespace {

// Whether a material asks for a texture at all (a null sprite or image asks for none).
bool Textured(const MaterialTexture& texture) {
    return std::visit(
        [](const auto& t) {
            if constexpr (std::is_same_v<std::decay_t<decltype(t)>, std::monostate>) {
                return false;
            } else {
                return t != nullptr;
            }
        },
        texture);
}

Texture2D* TextureOf(const MaterialTexture& texture) {
    if (const auto* sprite = std::get_if<const Sprite*>(&texture))
        return *sprite != nullptr ? Texture2D::OfSprite(**sprite) : nullptr;
    if (const auto* image = std::get_if<std::shared_ptr<Texture2D>>(&texture)) return image->get();
    return nullptr;
}

// Twice the signed area of a triangle.
float Cross(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}
}  // namespace

void Mesh::SetTriangles(std::vector<int> triangles, int subMesh) {
    if (subMesh < 0) return;
    if (subMesh >= subMeshCount()) subMeshes.resize(static_cast<size_t>(subMesh) + 1);
    subMeshes[static_cast<size_t>(subMesh)] = std::move(triangles);
}

void Mesh::Clear() {
    *this = Mesh{};
}

MeshRenderer::MeshRenderer() = default;
MeshRenderer::~MeshRenderer() = default;

void MeshRenderer::Flush(Texture2D* texture, int level) {
    if (indices_.empty()) return;
    drawnTriangles_ += static_cast<int>(indices_.size() / 3);
    SDL_Texture* native = texture != nullptr ? texture->Native(level) : nullptr;
    if (texture == nullptr || native != nullptr) {
        DrawList::Geometry(native, projected_.data(), static_cast<int>(projected_.size()),
                           indices_.data(), static_cast<int>(indices_.size()));
        ++drawCalls_;
    }
    indices_.clear();
}

void MeshRenderer::Draw(const Camera& camera) {
    drawnTriangles_ = 0;
    drawCalls_ = 0;
    if (sharedMaterials.empty() || mesh.vertices.empty()) return;
    const Matrix4x4 m = transform().localToWorldMatrix();
    const size_t count = mesh.vertices.size();
    projected_.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const Vector3 world = useWorldSpace ? mesh.vertices[i] : m.MultiplyPoint(mesh.vertices[i]);
        const Vector2 at = camera.WorldToView(world);
        const Vector2 uv = i < mesh.uv.size() ? mesh.uv[i] : Vector2{};
        // Corners on whole pixels: SDL's software renderer draws two triangles that make an
        // upright rectangle as a rectangle copy, which rounds its edges its own way, so parts
        // that share an edge at a fraction of a pixel would leave a crack between them.
        projected_[i].position = {std::round(at.x), std::round(at.y)};
        // Texture rows run top-down; mesh v runs bottom-up.
        projected_[i].tex_coord = {uv.x, 1 - uv.y};
    }
    for (size_t s = 0; s < mesh.subMeshes.size(); ++s) {
        const Material* material = sharedMaterials[std::min(s, sharedMaterials.size() - 1)].get();
        if (material == nullptr) continue;
        Texture2D* texture = TextureOf(material->mainTexture);
        // A texture that cannot be drawn leaves its sub-mesh out.
        if (texture == nullptr && Textured(material->mainTexture)) continue;
        const auto texels = texture != nullptr ? Vector2(static_cast<float>(texture->width()),
                                                         static_cast<float>(texture->height()))
                                               : Vector2{};
        for (size_t i = 0; i < count; ++i) {
            const Color v = i < mesh.colors.size() ? mesh.colors[i] : Color::white();
            const Color c = material->color;
            projected_[i].color = SdlPixels::ColorOf({v.r * c.r, v.g * c.g, v.b * c.b, v.a * c.a});
        }
        int runLevel = 0;
        const auto& triangles = mesh.subMeshes[s];
        for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
            const int a = triangles[t];
            const int b = triangles[t + 1];
            const int c = triangles[t + 2];
            if (std::min({a, b, c}) < 0 || static_cast<size_t>(std::max({a, b, c})) >= count)
                continue;
            const SDL_Vertex& va = projected_[a];
            const SDL_Vertex& vb = projected_[b];
            const SDL_Vertex& vc = projected_[c];
            // With y pointing down, a triangle clockwise to the viewer has a positive area.
            const float area = Cross(va.position, vb.position, vc.position);
            if (cullBackFaces && area <= 0) continue;
            int level = 0;
            if (texture != nullptr && area != 0) {
                const float texelArea =
                    Cross(va.tex_coord, vb.tex_coord, vc.tex_coord) * texels.x * texels.y;
                level = texture->LevelFor(std::sqrt(std::fabs(texelArea / area)));
            }
            if (level != runLevel) Flush(texture, runLevel);
            runLevel = level;
            for (int k : {a, b, c}) indices_.push_back(k);
        }
        Flush(texture, runLevel);
    }
}
