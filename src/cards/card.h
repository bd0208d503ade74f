#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "cards/card_def.h"
#include "platform/behaviour.h"
#include "platform/math_types.h"

struct Mesh;
struct Material;
class Texture2D;

// A playing card built at run time as one mesh from the shapes its definition names: rounded
// paper, pips or a face picture, the corner indices and symbols, and the back when the stock is
// two-sided. Each texture gets one sub-mesh and one material, so a card costs one draw call
// per texture. A dealt card flies from the deck to its place, turning face up on the way.
//
// Local space: x right, y up, the card in z = 0 centred on the origin; the front faces a viewer
// looking along +z (front triangles clockwise to that viewer) and its decorations lie at
// z = -0.01.
//
// card.cpp        lifecycle, flight, validity, colours
// card_build.cpp  the mesh: primitives, sub-meshes and materials per texture, Rebuild
class Card : public Behaviour {
  public:
    // What one texture's part of the card accumulates; the three vertex lists stay equal in
    // length and the indices are local to the sub-mesh.
    struct SubMesh {
        std::vector<Vector3> VertexList;
        std::vector<int> IndexList;
        std::vector<Vector2> TexCoords;
        std::vector<Color> Colors;

        void AddVertex(Vector3 v, Vector2 uv, Color color);
        void AddTriangle(int a, int b, int c);
    };

    // One build: entry k of Materials belongs to entry k of MeshList.
    struct CardMesh {
        std::vector<std::shared_ptr<Material>> Materials;
        // A deque, so that sub-meshes handed out stay put as more are added.
        std::deque<SubMesh> MeshList;

        SubMesh& NewSubMesh(std::shared_ptr<Material> material);
        std::vector<Vector3> GetCombinedVertices() const;
        std::vector<Vector2> GetCombinedTexCoords() const;
        std::vector<Color> GetCombinedColors() const;
    };

    // Which sub-mesh of one build each texture has.
    using TextureTable = std::map<const Texture2D*, SubMesh*>;

    std::shared_ptr<CardDef> Definition;
    bool m_built = false;
    bool m_flying = false;
    // Engine time at which the flight started.
    float m_flyTime = 0;
    float m_flyDuration = 0;
    Vector3 m_flySource;
    Vector3 m_flyTarget;

    // Per pattern 0 to 10, bit i set puts a pip at patternPos[i] (fractions of the pip area
    // from its top-left).
    static const int patternBits[11];
    static const Vector2 patternPos[17];
    // The material most recently created by any card's build.
    static inline std::shared_ptr<Material> LastMat = nullptr;

    // The definition's atlas and stock, or null.
    CardAtlas* Atlas() const;
    CardStock* Stock() const;

    void Rebuild();
    void TryBuild();
    void Update() override;
    void SetFlyTarget(Vector3 source, Vector3 target, float duration);
    bool IsValid() const;
    static Color GetSymbolColor(std::string_view symbol);

    // Mesh primitives, appending to sub with texture coordinates from shape.
    static Vector2 UV(const CardShape& shape, float tu, float tv);
    static void VertexUV(SubMesh& sub, const CardShape& shape, Vector3 pos, Vector2 uv);
    static void Square(SubMesh& sub, const CardShape& shape, Vector3 centre, Vector2 half,
                       Color colour);
    static void Square4(SubMesh& sub, const CardShape& shape, Vector3 v0, Vector3 v1, Vector3 v2,
                        Vector3 v3, Color colour, bool vflip, bool hflip);
    static void Square5(SubMesh& sub, const CardShape& shape, Vector3 v0, Vector3 v1, Vector3 v2,
                        Vector3 v3, Vector3 v4, Color colour, bool flip);
    // A rounded corner: a fan from v1 over Stock.Smooth arc points to v2 around the pivot v0.
    void BuildCorner3(SubMesh& sub, const CardShape& shape, Vector3 v0, Vector3 v1,
                      Vector3 v2) const;
    SubMesh* GetMesh(CardMesh& cardMesh, TextureTable& table, const CardShape* shape) const;
    // The object's mesh, emptied (a renderer is added when missing).
    Mesh& SetupMesh();
};
