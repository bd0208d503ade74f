/*
 * Builds a card's mesh from the shapes in its atlas. Rebuild lays out the paper, the face, the
 * corner marks and the optional back, asking GetMesh for the sub-mesh of each shape's texture and
 * appending quads and fans to it. Parts that share a texture therefore end up in one sub-mesh, in
 * the order they were added. At the end the sub-meshes are joined into one vertex list, with
 * indices shifted to match, and handed to the renderer together with their materials.
 */
#include <cmath>
#include <string>

#include "cards/card.h"
#include "platform/debug.h"
#include "platform/game_object.h"
#include "platform/render/mesh_renderer.h"

namespace {
const Color kWhite = Color::white();

Vector3 AtZ(Vector3 v, float z) {
    return {v.x, v.y, z};
}

template <class T>
void Append(std::vector<T>& to, const std::vector<T>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

// Replaces the first "{0}" only. The format must contain one, since replace throws when the
// position it is given lies past the end of the text.
std::string Fill(const char* format, const std::string& value) {
    std::string text = format;
    text.replace(text.find("{0}"), 3, value);
    return text;
}
}  // namespace

void Card::SubMesh::AddVertex(Vector3 v, Vector2 uv, Color color) {
    VertexList.push_back(v);
    TexCoords.push_back(uv);
    Colors.push_back(color);
}

void Card::SubMesh::AddTriangle(int a, int b, int c) {
    IndexList.insert(IndexList.end(), {a, b, c});
}

Card::SubMesh& Card::CardMesh::NewSubMesh(std::shared_ptr<Material> material) {
    Materials.push_back(std::move(material));
    return MeshList.emplace_back();
}

// Joins the lists in MeshList order. Rebuild shifts the indices by the same order, so the three
// combined lists and that loop must agree.
std::vector<Vector3> Card::CardMesh::GetCombinedVertices() const {
    std::vector<Vector3> all;
    for (const SubMesh& sub : MeshList) Append(all, sub.VertexList);
    return all;
}

std::vector<Vector2> Card::CardMesh::GetCombinedTexCoords() const {
    std::vector<Vector2> all;
    for (const SubMesh& sub : MeshList) Append(all, sub.TexCoords);
    return all;
}

std::vector<Color> Card::CardMesh::GetCombinedColors() const {
    std::vector<Color> all;
    for (const SubMesh& sub : MeshList) Append(all, sub.Colors);
    return all;
}

// Maps fractions of the shape to texture coordinates: 0 gives the shape's Min and 1 its Max, on
// each axis separately.
Vector2 Card::UV(const CardShape& shape, float tu, float tv) {
    return {Mathf::Lerp(shape.Min.x, shape.Max.x, tu), Mathf::Lerp(shape.Min.y, shape.Max.y, tv)};
}

void Card::VertexUV(SubMesh& sub, const CardShape& /*shape*/, Vector3 pos, Vector2 uv) {
    sub.AddVertex(pos, uv, kWhite);
}

// Adds its corners from the upper left through the upper right and lower right to the lower left,
// which is clockwise for a viewer of the front. The base index is taken before the vertices are
// added, as the triangles count from there.
void Card::Square(SubMesh& sub, const CardShape& shape, Vector3 centre, Vector2 half,
                  Color colour) {
    const int b = static_cast<int>(sub.VertexList.size());
    sub.AddVertex(centre + Vector3(-half.x, half.y, 0), shape.UV0(), colour);
    sub.AddVertex(centre + Vector3(half.x, half.y, 0), shape.UV1(), colour);
    sub.AddVertex(centre + Vector3(half.x, -half.y, 0), shape.UV2(), colour);
    sub.AddVertex(centre + Vector3(-half.x, -half.y, 0), shape.UV3(), colour);
    sub.AddTriangle(b, b + 1, b + 2);
    sub.AddTriangle(b, b + 2, b + 3);
}

// The winding follows the order in which the caller passes the corners: clockwise from the front
// for front parts, the reverse for the back. The flips change only the texture coordinates and
// never the winding.
void Card::Square4(SubMesh& sub, const CardShape& shape, Vector3 v0, Vector3 v1, Vector3 v2,
                   Vector3 v3, Color colour, bool vflip, bool hflip) {
    const Vector2 corners[4] = {shape.UV0(), shape.UV1(), shape.UV2(), shape.UV3()};
    // Which corner each vertex takes: a horizontal flip swaps left and right, a vertical one
    // top and bottom.
    const int order[2][2][4] = {{{0, 1, 2, 3}, {1, 0, 3, 2}}, {{3, 2, 1, 0}, {2, 3, 0, 1}}};
    // With both flips v0 takes corner 2 and v2 takes corner 0, which turns the picture by 180
    // degrees; one flip alone would mirror it.
    const int* pick = order[vflip][hflip];
    const int b = static_cast<int>(sub.VertexList.size());
    sub.AddVertex(v0, corners[pick[0]], colour);
    sub.AddVertex(v1, corners[pick[1]], colour);
    sub.AddVertex(v2, corners[pick[2]], colour);
    sub.AddVertex(v3, corners[pick[3]], colour);
    sub.AddTriangle(b, b + 1, b + 2);
    sub.AddTriangle(b, b + 2, b + 3);
}

// A quad with a fifth vertex, v4, on the side between v3 and v0, drawn as three triangles fanned
// out from it. The back's side bands need that vertex where the two halves of the back meet;
// without it the long edge of the band would run past the halves' shared corner and could show
// cracks.
void Card::Square5(SubMesh& sub, const CardShape& shape, Vector3 v0, Vector3 v1, Vector3 v2,
                   Vector3 v3, Vector3 v4, Color colour, bool flip) {
    const int b = static_cast<int>(sub.VertexList.size());
    sub.AddVertex(v0, flip ? shape.UV0() : shape.UV3(), colour);
    sub.AddVertex(v1, flip ? shape.UV1() : shape.UV2(), colour);
    sub.AddVertex(v2, flip ? shape.UV2() : shape.UV1(), colour);
    sub.AddVertex(v3, flip ? shape.UV3() : shape.UV0(), colour);
    sub.AddVertex(v4, {shape.Min.x, (shape.Min.y + shape.Max.y) / 2}, colour);
    sub.AddTriangle(b + 4, b, b + 1);
    sub.AddTriangle(b + 4, b + 1, b + 2);
    sub.AddTriangle(b + 4, b + 2, b + 3);
}

// The vertices are the pivot at b, v1 at b + 1, v2 at b + 2 and then the arc points, running from
// v1 towards v2. With Smooth 2 the points lie at 30 and 60 degrees and the triangles are (b, b+1,
// b+3), (b, b+3, b+4) and (b, b+4, b+2). Swapping v1 and v2 reverses the winding.
void Card::BuildCorner3(SubMesh& sub, const CardShape& shape, Vector3 v0, Vector3 v1,
                        Vector3 v2) const {
    const int n = Stock()->Smooth;
    const int b = static_cast<int>(sub.VertexList.size());
    VertexUV(sub, shape, v0, UV(shape, 0, 0));
    VertexUV(sub, shape, v1, UV(shape, 0, 1));
    VertexUV(sub, shape, v2, UV(shape, 1, 0));
    for (int k = 1; k <= n; ++k) {
        const float a = 1.5707964f / static_cast<float>(n + 1) * static_cast<float>(k);
        const float s = std::sin(a);
        const float c = std::cos(a);
        // The two sides are scaled separately, so borders of unequal width and height give an
        // elliptical corner.
        VertexUV(sub, shape, v0 + (v2 - v0) * s + (v1 - v0) * c, UV(shape, s, c));
    }
    for (int i = 0; i <= n; ++i) {
        sub.AddTriangle(b, i == 0 ? b + 1 : b + i + 2, i < n ? b + i + 3 : b + 2);
    }
}

// Returns the build's sub-mesh for the shape's texture, creating it with its material on first
// use; null only for a null shape. Expects a valid definition, because it reads the stock's
// material unchecked.
Card::SubMesh* Card::GetMesh(CardMesh& cardMesh, TextureTable& table,
                             const CardShape* shape) const {
    if (shape == nullptr) return nullptr;
    if (auto found = table.find(shape->Image.get()); found != table.end()) return found->second;
    const std::shared_ptr<Material>& templateMaterial = Stock()->DefaultMaterial;
    // Cards built one after another from the same texture share one material.
    if (!LastMat || LastMat->mainTexture != MaterialTexture(shape->Image) ||
        LastMat->shader != templateMaterial->shader) {
        // Only the latest material is remembered. A card that uses texture A and then B leaves B
        // here, so the next card starting with A gets a new material. Where a material is shared,
        // a change to it affects each card that holds it.
        LastMat = std::make_shared<Material>(*templateMaterial);
        LastMat->mainTexture = shape->Image;
    }
    SubMesh& sub = cardMesh.NewSubMesh(LastMat);
    table.emplace(shape->Image.get(), &sub);
    return &sub;
}

Mesh& Card::SetupMesh() {
    auto* renderer = GetComponent<MeshRenderer>();
    if (renderer == nullptr) renderer = &gameObject().AddComponent<MeshRenderer>();
    renderer->mesh = Mesh{};
    return renderer->mesh;
}

// An invalid definition or a missing paper shape ends the build before the renderer is touched, so
// a mesh from an earlier build stays. Other missing shapes only leave out their part.
void Card::Rebuild() {
    if (!IsValid()) {
        Debug::LogError("The card definition is not valid.");
        return;
    }
    CardStock& stock = *Stock();
    const CardAtlas& atlas = *Atlas();
    const CardDef& def = *Definition;
    stock.Validate();
    TextureTable table;
    CardMesh cardMesh;

    const CardShape* paper = atlas.FindById(stock.Paper);
    if (paper == nullptr) {
        Debug::LogError("Paper does not exist in atlas = " + atlas.gameObject().name +
                        "::" + stock.Paper);
        return;
    }
    // Half sizes, as the card is centred on the origin. A 2.5 by 3.5 card with borders of 0.25 has
    // w = 1.25, h = 1.75, iw = 1 and ih = 1.5. The inner corners TL to BL frame the face, ML and
    // MR halve its sides, and T1 to L2 go clockwise round the outer edge, where the straight bands
    // end and the corners begin.
    const float w = stock.Size.x / 2;
    const float h = stock.Size.y / 2;
    const float iw = w - stock.Border.x;
    const float ih = h - stock.Border.y;
    const Vector3 TL(-iw, ih);
    const Vector3 TR(iw, ih);
    const Vector3 BR(iw, -ih);
    const Vector3 BL(-iw, -ih);
    const Vector3 ML(-iw, 0);
    const Vector3 MR(iw, 0);
    const Vector3 T1(-iw, h);
    const Vector3 T2(iw, h);
    const Vector3 R1(w, ih);
    const Vector3 R2(w, -ih);
    const Vector3 B1(iw, -h);
    const Vector3 B2(-iw, -h);
    const Vector3 L1(-w, -ih);
    const Vector3 L2(-w, ih);

    SubMesh& paperSub = *GetMesh(cardMesh, table, paper);
    // Without arc points a single quad covers the whole card and its corners stay square.
    // Otherwise a centre quad, four bands and four corner fans make up the same outline with
    // rounded corners.
    if (stock.Smooth < 1) {
        Square4(paperSub, *paper, {-w, h}, {w, h}, {w, -h}, {-w, -h}, kWhite, false, false);
    } else {
        Square4(paperSub, *paper, TL, TR, BR, BL, kWhite, false, false);
        Square4(paperSub, *paper, T1, T2, TR, TL, kWhite, false, false);
        Square4(paperSub, *paper, TR, R1, R2, BR, kWhite, false, false);
        Square4(paperSub, *paper, BL, BR, B1, B2, kWhite, false, false);
        Square4(paperSub, *paper, L2, TL, BL, L1, kWhite, false, false);
        BuildCorner3(paperSub, *paper, TL, L2, T1);
        BuildCorner3(paperSub, *paper, TR, T2, R1);
        BuildCorner3(paperSub, *paper, BR, R2, B1);
        BuildCorner3(paperSub, *paper, BL, B2, L1);
    }

    const CardShape* symbol = atlas.FindById(def.Symbol);
    if (symbol == nullptr && !def.Symbol.empty()) {
        Debug::LogError(Fill("Symbol shape '{0}' is not defined in atlas.", def.Symbol));
    }
    // At most one of full and half is set. When the image is not found both are null, and the card
    // falls back to its pip pattern.
    const CardShape* full = def.FullImage ? atlas.FindById(def.Image) : nullptr;
    const CardShape* half = def.FullImage ? nullptr : atlas.FindById(def.Image);
    if (full != nullptr) {
        Square4(*GetMesh(cardMesh, table, full), *full, TL, TR, BR, BL, kWhite, false, false);
    } else if (half != nullptr) {
        // The lower half is the upper half turned by 180 degrees.
        SubMesh& sub = *GetMesh(cardMesh, table, half);
        const float z = -0.01f;
        Square4(sub, *half, AtZ(TL, z), AtZ(TR, z), AtZ(MR, z), AtZ(ML, z), kWhite, false, false);
        Square4(sub, *half, AtZ(ML, z), AtZ(MR, z), AtZ(BR, z), AtZ(BL, z), kWhite, true, true);
    } else if (def.Pattern != 0 && symbol != nullptr) {
        if (def.Pattern < 1 || def.Pattern >= static_cast<int>(std::size(patternBits))) {
            Debug::LogError(Fill("Pattern value '{0}' is not valid.", std::to_string(def.Pattern)));
        } else {
            SubMesh& sub = *GetMesh(cardMesh, table, symbol);
            // Pattern 1 sets only bit 7, the centre, and its single pip is drawn with a half size
            // of 0.625 instead of 0.25.
            const float size = def.Pattern == 1 ? 2.5f : 1.0f;
            for (int i = 0; i < static_cast<int>(std::size(patternPos)); ++i) {
                if ((patternBits[def.Pattern] & (1 << i)) == 0) continue;
                // The table counts down from the top, so y runs from ih to -ih. With iw = 1 and ih
                // = 1.5, the entry (0.25, 0.1) lands at x = -0.5, y = 1.2.
                const Vector3 at(Mathf::Lerp(-iw, iw, patternPos[i].x),
                                 Mathf::Lerp(ih, -ih, patternPos[i].y), -0.01f);
                Square(sub, *symbol, at, Vector2(0.25f, 0.25f) * size, kWhite);
            }
        }
    }

    // The corner column: the index above its small suit symbol.
    const float k = std::max(0.175f, 0.25f * 0.5f);
    // Puts the column's centre midway across a strip as wide as the border plus k, measured from
    // the left edge. With k = 0.175, a border of 0.25 and w = 1.25 that is 0.2125 - 1.25 =
    // -1.0375.
    const float cx = (k + stock.Border.x) * 0.5f - w;
    const Color ink = GetSymbolColor(def.Symbol);
    if (const CardShape* text = atlas.FindById(def.Text)) {
        SubMesh& sub = *GetMesh(cardMesh, table, text);
        Square(sub, *text, {cx, ih, -0.01f}, {0.175f, 0.175f}, ink);
        // The second mark sits in the opposite corner through the negated centre. Square has no
        // flip, so it keeps the same way up as the first.
        Square(sub, *text, {-cx, -ih, -0.01f}, {0.175f, 0.175f}, ink);
    } else if (!def.Text.empty()) {
        Debug::LogError(Fill("Text shape '{0}' is not defined in atlas.", def.Text));
    }
    if (symbol != nullptr) {
        const Vector2 s = Vector2(0.25f, 0.25f) * 0.5f;
        // Goes down from the index's centre by its half height, a gap of a third of s.y and the
        // symbol's own half height. With ih = 1.5 that is 1.5 - 0.175 - 0.042 - 0.125 = 1.158.
        const float sy = ih - 0.175f - s.y / 3 - s.y;
        // When pips were drawn this is the same sub-mesh again, so the small symbols add no draw
        // call.
        SubMesh& sub = *GetMesh(cardMesh, table, symbol);
        Square(sub, *symbol, {cx, sy, -0.01f}, s, ink);
        Square(sub, *symbol, {-cx, -sy, -0.01f}, s, ink);
    }

    // The back, wound the other way. Always with bands and fans, so that its side bands can
    // meet the seam between its two halves.
    const CardShape* back = stock.TwoSided ? atlas.FindById(stock.Back) : nullptr;
    // A one-sided stock and a back id that the atlas does not hold both end here with no back and
    // no message.
    if (back != nullptr) {
        SubMesh& backSub = *GetMesh(cardMesh, table, back);
        // Left and right trade places compared with the front, which makes the quads clockwise
        // when seen from behind. The second quad uses both flips, so the lower half repeats the
        // upper one turned by 180 degrees.
        Square4(backSub, *back, TR, TL, ML, MR, kWhite, false, false);
        Square4(backSub, *back, MR, ML, BL, BR, kWhite, true, true);
        // The rim is cut from the paper shape and joins the sub-mesh the front's paper already
        // has.
        SubMesh& rim = *GetMesh(cardMesh, table, paper);
        Square4(rim, *paper, T2, T1, TL, TR, kWhite, false, false);
        // MR is passed as the fifth vertex, the point where the two back quads meet on this side;
        // ML does the same on the other.
        Square5(rim, *paper, BR, R2, R1, TR, MR, kWhite, false);
        Square4(rim, *paper, BR, BL, B2, B1, kWhite, false, false);
        Square5(rim, *paper, TL, L2, L1, BL, ML, kWhite, false);
        // The same fans as on the front with v1 and v2 swapped, so that they face backwards.
        BuildCorner3(rim, *paper, TR, R1, T2);
        BuildCorner3(rim, *paper, BR, B1, R2);
        BuildCorner3(rim, *paper, BL, L1, B2);
        BuildCorner3(rim, *paper, TL, T1, L2);
    }

    // The old mesh is dropped only now, after the last early return.
    Mesh& mesh = SetupMesh();
    mesh.vertices = cardMesh.GetCombinedVertices();
    mesh.uv = cardMesh.GetCombinedTexCoords();
    mesh.colors = cardMesh.GetCombinedColors();
    // Indices are local to their sub-mesh; the combined lists put each after the ones before.
    int offset = 0;
    for (size_t s = 0; s < cardMesh.MeshList.size(); ++s) {
        std::vector<int> indices = cardMesh.MeshList[s].IndexList;
        // If the paper is alone in the first sub-mesh of a one-sided card with Smooth 3, it has 5
        // quads of 4 vertices and 4 corners of 6, 44 in all, so index 0 of the second sub-mesh
        // becomes 44.
        for (int& index : indices) index += offset;
        mesh.SetTriangles(std::move(indices), static_cast<int>(s));
        offset += static_cast<int>(cardMesh.MeshList[s].VertexList.size());
    }
    // SetupMesh has made sure that the renderer exists. The materials must keep the order of the
    // sub-meshes, because entry s is the one for triangle list s.
    GetComponent<MeshRenderer>()->sharedMaterials = cardMesh.Materials;
}
