#pragma once

#include <vector>

#include "platform/math_types.h"
#include "platform/render/drawable.h"
#include "platform/render/material.h"

struct SDL_Vertex;

// A polyline of the material's colour whose width runs from startWidth to endWidth (world
// units) along its length. Corners are mitred and the ends rounded, so a V drawn as one line
// or as separate segments meeting at a point looks clean.
class LineRenderer : public Drawable {
  public:
    LineRenderer();
    ~LineRenderer() override;

    std::vector<Vector3> positions;
    // Otherwise positions are in the object's space.
    bool useWorldSpace = true;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Material material;
    // Segments of each round end cap; 0 for square ends.
    int numCapVertices = 4;

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int count);
    // Grows the line when the index is past its end.
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    void SetWidth(float start, float end);

    Vector3 SortPoint() const override;
    void Draw(const Camera& camera) override;

  private:
    std::vector<Vector2> points_;
    std::vector<float> halfWidths_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};
