#pragma once

#include <vector>

#include "platform/math_types.h"
#include "platform/render/drawable.h"
#include "platform/render/material.h"
#include "platform/render/texture_cache.h"

struct SDL_Vertex;

// Triangles over shared vertices, in sub-meshes: each sub-mesh is drawn with its own material
// (one texture per sub-mesh, so one draw call each).
struct Mesh {
    std::vector<Vector3> vertices;
    // Optional, one per vertex.
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    // Vertex indices, three per triangle, per sub-mesh.
    std::vector<std::vector<int>> subMeshes;

    int subMeshCount() const { return static_cast<int>(subMeshes.size()); }
    void SetTriangles(std::vector<int> triangles, int subMesh);
    void Clear();
};

// Draws a mesh in its object's space (or world space). A triangle counts as facing the camera
// when it is wound clockwise as the camera sees it; the others are dropped unless culling is
// off, so a card turned away shows what is on its back.
class MeshRenderer : public Drawable {
  public:
    MeshRenderer();
    ~MeshRenderer() override;

    Mesh mesh;
    // Material i draws sub-mesh i; the last one serves any sub-meshes beyond.
    std::vector<Material> materials{Material{}};
    bool useWorldSpace = false;
    bool cullBackFaces = true;

    void Draw(const Camera& camera) override;
    // Triangles kept by culling in the last draw (tests).
    int lastDrawnTriangles() const { return drawnTriangles_; }

  private:
    std::vector<SDL_Vertex> projected_;
    std::vector<int> indices_;
    std::vector<SpriteTexture> textures_;
    int drawnTriangles_ = 0;
};
