#pragma once

#include <memory>
#include <vector>

#include "platform/math_types.h"
#include "platform/render/drawable.h"
#include "platform/render/material.h"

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

// Draws a mesh in its object's space (or world space), sub-mesh by sub-mesh in order. A
// triangle counts as facing the camera when it is wound clockwise as the camera sees it; the
// others are dropped unless culling is off, so a card turned away shows what is on its back.
// Each textured triangle is drawn from the texture level that suits its size on the screen;
// a run of triangles on one level is one draw call.
class MeshRenderer : public Drawable {
  public:
    MeshRenderer();
    ~MeshRenderer() override;

    Mesh mesh;
    // Material i draws sub-mesh i; the last one serves any sub-meshes beyond. A null material
    // leaves its sub-mesh out.
    std::vector<std::shared_ptr<Material>> sharedMaterials{std::make_shared<Material>()};
    bool useWorldSpace = false;
    bool cullBackFaces = true;

    void Draw(const Camera& camera) override;
    // Triangles kept by culling, and draw calls made, in the last draw (tests, benchmarks).
    int lastDrawnTriangles() const { return drawnTriangles_; }
    int lastDrawCalls() const { return drawCalls_; }

  private:
    void Flush(Texture2D* texture, int level);

    std::vector<SDL_Vertex> projected_;
    std::vector<int> indices_;
    int drawnTriangles_ = 0;
    int drawCalls_ = 0;
};
