#include "platform/render/mesh_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/transform.h"

namespace {
Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255));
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

void MeshRenderer::Draw(const Camera& camera) {
    drawnTriangles_ = 0;
    if (materials.empty() || mesh.vertices.empty()) return;
    const Matrix4x4 m = transform().localToWorldMatrix();
    const size_t count = mesh.vertices.size();
    projected_.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const Vector3 world = useWorldSpace ? mesh.vertices[i] : m.MultiplyPoint(mesh.vertices[i]);
        const Vector2 at = camera.WorldToView(world);
        const Vector2 uv = i < mesh.uv.size() ? mesh.uv[i] : Vector2{};
        projected_[i].position = {at.x, at.y};
        // Texture rows run top-down; mesh v runs bottom-up.
        projected_[i].tex_coord = {uv.x, 1 - uv.y};
    }
    textures_.resize(mesh.subMeshes.size());
    SDL_Renderer* renderer = Renderer::Native();
    for (size_t s = 0; s < mesh.subMeshes.size(); ++s) {
        const Material& material = materials[std::min(s, materials.size() - 1)];
        SDL_Texture* texture = nullptr;
        if (const Sprite* sprite = material.mainTexture) {
            texture = textures_[s].For(sprite, static_cast<int>(sprite->pixelSize().x),
                                       static_cast<int>(sprite->pixelSize().y));
            if (texture == nullptr) continue;
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
        }
        for (size_t i = 0; i < count; ++i) {
            const Color v = i < mesh.colors.size() ? mesh.colors[i] : Color::white();
            const Color c = material.color;
            projected_[i].color = {Channel(v.r * c.r), Channel(v.g * c.g), Channel(v.b * c.b),
                                   Channel(v.a * c.a)};
        }
        indices_.clear();
        const auto& triangles = mesh.subMeshes[s];
        for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
            const int a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
            if (std::min({a, b, c}) < 0 || static_cast<size_t>(std::max({a, b, c})) >= count)
                continue;
            const SDL_FPoint pa = projected_[a].position, pb = projected_[b].position,
                             pc = projected_[c].position;
            // With y pointing down, a triangle clockwise to the viewer has a positive area.
            const float area = (pb.x - pa.x) * (pc.y - pa.y) - (pb.y - pa.y) * (pc.x - pa.x);
            if (cullBackFaces && area <= 0) continue;
            for (int k : {a, b, c}) indices_.push_back(k);
        }
        drawnTriangles_ += static_cast<int>(indices_.size() / 3);
        if (indices_.empty()) continue;
        SDL_RenderGeometry(renderer, texture, projected_.data(), static_cast<int>(count),
                           indices_.data(), static_cast<int>(indices_.size()));
    }
}
