/*
 * Builds cards from definitions and inspects the meshes they get: vertices, triangle directions,
 * quads, texture coordinates, colours, sub-meshes, materials and logged errors. The cards share
 * one stock and one atlas, so a test changes those before it calls Built. Sub-mesh 0 is the paper;
 * symbols and face pictures come next and the index texts last, and a texture that is not used has
 * no sub-mesh, which moves the later ones up. Most expected counts rest on each quad having four
 * vertices of its own.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <numbers>

#include "cards/card_fixture.h"
#include "cards/log_capture.h"
#include "platform/engine_fixture.h"

namespace {
constexpr float kTolerance = 1e-5f;

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

// Triangles of a sub-mesh that face a viewer looking along +z (clockwise to that viewer), and
// those that face away.
std::pair<int, int> Facing(const Mesh& mesh, int subMesh) {
    int front = 0;
    int back = 0;
    const auto& indices = mesh.subMeshes[static_cast<size_t>(subMesh)];
    // Takes the indices in threes; the bound t + 2 leaves out an incomplete group at the end.
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const Vector3 a = mesh.vertices[static_cast<size_t>(indices[t])];
        const Vector3 b = mesh.vertices[static_cast<size_t>(indices[t + 1])];
        const Vector3 c = mesh.vertices[static_cast<size_t>(indices[t + 2])];
        // The z part of the cross product of two edges, negative for clockwise corners. For (0,
        // 0), (0, 1), (1, 0) it is 0 * 0 - 1 * 1 = -1, a front. A triangle without area gives 0
        // and counts as a back, so an expected back count of 0 rules those out too.
        const float cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        (cross < 0 ? front : back) += 1;
    }
    return {front, back};
}
}  // namespace

// Each test gets a new card scene, so changes to the stock or the atlas do not reach the next
// test.
class CardMeshTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = std::make_unique<CardScene>();
    }
    std::unique_ptr<CardScene> scene;
};

// With smoothing n, a corner is a fan of n + 3 vertices (pivot, two edges, n arc points) and n + 1
// triangles. For n = 2 the front has 4 vertices for the inner rectangle, 16 for four bands and 4 *
// 5 for the corners, 40 in all, with 2 + 8 + 12 = 22 triangles. Without smoothing only the one
// rectangle remains.
TEST_F(CardMeshTest, PaperFrontAndBackByCornerSmoothing) {
    const struct {
        int smooth;
        bool twoSided;
        size_t vertices;
        int front, back;  // triangles
    } cases[] = {
        {2, false, 4 + 16 + 4 * 5, 2 + 8 + 4 * 3, 0},
        {0, false, 4, 2, 0},
        // The back picture (from the paper's texture) and its rim: bands, side fans around the
        // seam and, with no smoothing, one cut triangle per corner.
        {0, true, 4 + 8 + 30, 2, 4 + 14},
        {2, true, 40 + 8 + 38, 22, 4 + 22},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "smooth " << c.smooth << ", two-sided " << c.twoSided);
        scene->stock->Smooth = c.smooth;
        scene->stock->TwoSided = c.twoSided;
        // Without text, symbol and pips only the paper is drawn. The back picture shares the
        // paper's texture, so even a two-sided card has a single sub-mesh.
        const Mesh& mesh = CardScene::MeshOf(scene->Built(scene->Def("", "", 0)));
        ASSERT_EQ(mesh.subMeshCount(), 1);
        EXPECT_EQ(mesh.vertices.size(), c.vertices);
        EXPECT_EQ(Facing(mesh, 0), std::make_pair(c.front, c.back));
    }
}

TEST_F(CardMeshTest, RoundedCornersArcBetweenTheBands) {
    scene->stock->TwoSided = false;
    const Mesh& mesh = CardScene::MeshOf(scene->Built(scene->Def("", "", 0)));
    // The top-left fan follows the inner rectangle and four bands: pivot, edge, edge, arc.
    const float deg30 = std::numbers::pi_v<float> / 6;
    // Vertex 20 is the first after the inner rectangle (4) and the bands (16). Two arc points
    // divide the quarter turn into three steps of 30 degrees. The corner is 0.2 wide and 0.25
    // high, so the arc is part of an ellipse: the first point is about (-0.973, 1.375), the second
    // about (-0.9, 1.467).
    ExpectNear(mesh.vertices[20], {-0.8f, 1.25f, 0});
    ExpectNear(mesh.vertices[23],
               {-0.8f - 0.2f * std::cos(deg30), 1.25f + 0.25f * std::sin(deg30), 0});
    ExpectNear(mesh.vertices[24],
               {-0.8f - 0.2f * std::cos(2 * deg30), 1.25f + 0.25f * std::sin(2 * deg30), 0});
}

TEST_F(CardMeshTest, PipsCornerIndicesAndCornerSymbols) {
    const Card& seven = scene->Built(scene->Def("7", "Heart", 7));
    const Mesh& mesh = CardScene::MeshOf(seven);
    ASSERT_EQ(mesh.subMeshCount(), 3);  // paper, symbols, texts
    const auto symbols = CardScene::Quads(mesh, 1);
    // The seven pips come first, row by row from the top, and the two corner symbols after them.
    // The checks below rely on this order.
    ASSERT_EQ(symbols.size(), 7u + 2u);
    const Vector3 pips[] = {{-0.4f, 1, -0.01f}, {0.4f, 1, -0.01f}, {0, 0.5f, -0.01f},
                            {-0.4f, 0, -0.01f}, {0.4f, 0, -0.01f}, {-0.4f, -1, -0.01f},
                            {0.4f, -1, -0.01f}};
    for (size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        ExpectNear(symbols[i].centre, pips[i]);
        EXPECT_FLOAT_EQ(symbols[i].half.x, 0.25f);
    }
    // Goes down from the index's centre at 1.25 by half the text's height (0.175), a gap of a
    // third of 0.125, and half the symbol's height (0.125), which gives about 0.908.
    const float sy = 1.25f - 0.175f - 0.125f / 3 - 0.125f;
    ExpectNear(symbols[7].centre, {-0.8125f, sy, -0.01f});
    // The second corner is the first turned by 180 degrees about the card's middle, so both x and
    // y change sign.
    ExpectNear(symbols[8].centre, {0.8125f, -sy, -0.01f});
    EXPECT_FLOAT_EQ(symbols[7].half.x, 0.125f);
    const auto texts = CardScene::Quads(mesh, 2);
    ASSERT_EQ(texts.size(), 2u);
    ExpectNear(texts[0].centre, {-0.8125f, 1.25f, -0.01f});
    ExpectNear(texts[1].centre, {0.8125f, -1.25f, -0.01f});
    EXPECT_FLOAT_EQ(texts[0].half.y, 0.175f);
    // Pips keep the texture's colours; the corners are inked in the suit's colour.
    const size_t symbolStart = static_cast<size_t>(mesh.subMeshes[1][0]);
    const size_t textStart = static_cast<size_t>(mesh.subMeshes[2][0]);
    EXPECT_EQ(mesh.colors[symbolStart], Color::white());
    // Skips the four vertices of each of the seven pips to reach the first corner symbol.
    EXPECT_EQ(mesh.colors[symbolStart + size_t{7} * 4], Color(1, 0, 0, 1));
    EXPECT_EQ(mesh.colors[textStart], Color(1, 0, 0, 1));
}

TEST_F(CardMeshTest, EveryPatternPutsItsNumberOfPips) {
    for (int pattern = 1; pattern <= 10; ++pattern) {
        SCOPED_TRACE(pattern);
        // Each set bit of a pattern stands for one pip. The table is checked here on its own and
        // the drawn quads below, so a failure shows which of the two is wrong.
        EXPECT_EQ(std::popcount(static_cast<unsigned>(Card::patternBits[pattern])), pattern);
        const Mesh& mesh = CardScene::MeshOf(scene->Built(scene->Def("2", "Spade", pattern)));
        const auto symbols = CardScene::Quads(mesh, 1);
        EXPECT_EQ(symbols.size(), static_cast<size_t>(pattern) + 2);
    }
    // The ace's single pip is two and a half times as large, in the middle.
    const auto ace =
        CardScene::Quads(CardScene::MeshOf(scene->Built(scene->Def("A", "Spade", 1))), 1);
    ExpectNear(ace[0].centre, {0, 0, -0.01f});
    // 0.25 * 2.5, where 0.25 is the half width of an ordinary pip.
    EXPECT_FLOAT_EQ(ace[0].half.x, 0.625f);
}

TEST_F(CardMeshTest, PatternsOutsideTheTableDrawNoPipsButKeepTheCorners) {
    const struct {
        int pattern;
        std::vector<std::string> errors;
    } cases[] = {
        {0, {}},
        {11, {"Pattern value '11' is not valid."}},
        {-3, {"Pattern value '-3' is not valid."}},
    };
    // Pattern 0 is a valid way to ask for no pips and logs nothing, while values outside 0 to 10
    // log an error. The card is still built in every case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        LogCapture log;
        const Mesh& mesh = CardScene::MeshOf(scene->Built(scene->Def("7", "Spade", c.pattern)));
        EXPECT_EQ(log.errors(), c.errors);
        // The corner symbols still use the symbol texture, so its sub-mesh stays even without
        // pips.
        ASSERT_EQ(mesh.subMeshCount(), 3);
        EXPECT_EQ(CardScene::Quads(mesh, 1).size(), 2u);  // the corner symbols only
        EXPECT_EQ(CardScene::Quads(mesh, 2).size(), 2u);
    }
}

TEST_F(CardMeshTest, FacePicturesReplaceThePips) {
    // As two halves: the lower one is the upper one turned by 180 degrees.
    const Mesh& halves = CardScene::MeshOf(scene->Built(scene->Def("K", "Heart", 5, "H-King")));
    ASSERT_EQ(halves.subMeshCount(), 3);
    const auto pictures = CardScene::Quads(halves, 1);
    // The definition also has pattern 5, but the picture takes the place of those pips. Picture
    // and corner symbols share a texture and so a sub-mesh, with the picture first.
    ASSERT_EQ(pictures.size(), 2u + 2u);  // two halves and the corner symbols
    ExpectNear(pictures[0].centre, {0, 0.625f, -0.01f});
    ExpectNear(pictures[1].centre, {0, -0.625f, -0.01f});
    const size_t upper = static_cast<size_t>(halves.subMeshes[1][0]);
    EXPECT_EQ(halves.uv[upper], Vector2(0, 1));      // top-left corner of the picture...
    EXPECT_EQ(halves.uv[upper + 4], Vector2(1, 0));  // ...and the lower half starts bottom-right
    // Two vertices further round the quad is the opposite corner, so the lower half runs from (1,
    // 0) to (0, 1) and shows the same part of the picture turned round.
    EXPECT_EQ(halves.uv[upper + 4 + 2], Vector2(0, 1));

    // Whole, it fills the inner rectangle in the plane of the paper.
    const Mesh& whole =
        CardScene::MeshOf(scene->Built(scene->Def("K", "Heart", 5, "H-King", true)));
    const auto full = CardScene::Quads(whole, 1);
    ASSERT_EQ(full.size(), 1u + 2u);
    ExpectNear(full[0].centre, {0, 0, 0});
    // Half of the inner rectangle, which is 1.6 wide and 2.5 high: the card without its border.
    EXPECT_FLOAT_EQ(full[0].half.x, 0.8f);
    EXPECT_FLOAT_EQ(full[0].half.y, 1.25f);

    // A whole picture that is missing falls through to the pips.
    const Mesh& missing =
        CardScene::MeshOf(scene->Built(scene->Def("5", "Heart", 5, "X-King", true)));
    EXPECT_EQ(CardScene::Quads(missing, 1).size(), 5u + 2u);
}

TEST_F(CardMeshTest, AMissingOrAbsentSymbolLeavesOutPipsAndCornerSymbols) {
    // Takes the shape out of the atlas, so that "Club" is a symbol that is named but cannot be
    // found. That logs an error, while an empty symbol counts as a choice and stays silent.
    std::erase_if(scene->atlas->ShapeList, [](const CardShape& s) { return s.Id == "Club"; });
    const struct {
        const char* symbol;
        std::vector<std::string> errors;
    } cases[] = {
        {"Club", {"Symbol shape 'Club' is not defined in atlas."}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.symbol);
        LogCapture log;
        const Mesh& mesh = CardScene::MeshOf(scene->Built(scene->Def("7", c.symbol, 7)));
        EXPECT_EQ(log.errors(), c.errors);
        ASSERT_EQ(mesh.subMeshCount(), 2);  // paper, texts
        // With no symbols drawn, the texts move up from sub-mesh 2 to sub-mesh 1.
        EXPECT_EQ(CardScene::Quads(mesh, 1).size(), 2u);
        // Only hearts and diamonds are inked red; a missing or empty suit falls to black.
        EXPECT_EQ(mesh.colors[static_cast<size_t>(mesh.subMeshes[1][0])], Color::black());
    }
}

TEST_F(CardMeshTest, OneSubMeshAndMaterialPerTextureInOrderOfFirstUse) {
    const Card& card = scene->Built(scene->Def("7", "Spade", 7));
    const Mesh& mesh = CardScene::MeshOf(card);
    const auto& materials = CardScene::MaterialsOf(card);
    ASSERT_EQ(mesh.subMeshCount(), 3);
    ASSERT_EQ(materials.size(), 3u);
    EXPECT_EQ(materials[0]->mainTexture, MaterialTexture(scene->paperTexture));
    EXPECT_EQ(materials[1]->mainTexture, MaterialTexture(scene->symbolTexture));
    EXPECT_EQ(materials[2]->mainTexture, MaterialTexture(scene->textTexture));
    EXPECT_EQ(materials[1]->shader, "Unlit/Vertex Colour");
    // Indices of later sub-meshes point past the vertices of the ones before.
    const int paperVertices = 40 + 8 + 38;
    EXPECT_EQ(mesh.subMeshes[1].front(), paperVertices);
    // The first index alone would not show that a later one reaches back into the paper's
    // vertices, so the smallest is checked as well.
    EXPECT_EQ(*std::min_element(mesh.subMeshes[1].begin(), mesh.subMeshes[1].end()), paperVertices);
    // The paper has 86 vertices (0 to 85). Seven pips and two corner symbols add 9 * 4 = 36, so
    // the texts start at 122, and their two quads bring the total to 130.
    EXPECT_EQ(mesh.subMeshes[2].front(), paperVertices + 9 * 4);
    EXPECT_EQ(mesh.vertices.size(), static_cast<size_t>(paperVertices + 9 * 4 + 2 * 4));
}

TEST_F(CardMeshTest, ConsecutiveBuildsFromOneTextureShareItsMaterial) {
    const Card& first = scene->Built(scene->Def("", "", 0));
    const Card& second = scene->Built(scene->Def("", "", 0));
    EXPECT_EQ(CardScene::MaterialsOf(first)[0], CardScene::MaterialsOf(second)[0]);
    // LastMat is shared by all cards and remembers one material only, so builds share a copy just
    // when they follow each other with the same texture and shader.
    EXPECT_EQ(Card::LastMat, CardScene::MaterialsOf(second)[0]);
    // The template is copied, never drawn with itself.
    EXPECT_NE(CardScene::MaterialsOf(first)[0], scene->stock->DefaultMaterial);
    // Another shader, or another texture first, makes a new copy.
    scene->stock->DefaultMaterial = std::make_shared<Material>();
    const Card& third = scene->Built(scene->Def("", "", 0));
    EXPECT_NE(CardScene::MaterialsOf(third)[0], CardScene::MaterialsOf(second)[0]);
    const Card& pips = scene->Built(scene->Def("7", "Spade", 7));  // last: the text's material
    const Card& fourth = scene->Built(scene->Def("", "", 0));
    // Both cards begin with the same paper texture, yet the build in between ended on the text's
    // material, so the paper gets a new copy.
    EXPECT_NE(CardScene::MaterialsOf(fourth)[0], CardScene::MaterialsOf(pips)[0]);
}

TEST_F(CardMeshTest, BuildProblemsAreLogged) {
    // Without paper nothing is built; a missing index is only left out.
    scene->stock->Paper = "Felt";
    LogCapture log;
    const Card& noPaper = scene->Built(scene->Def("7", "Spade", 7));
    // The build stops before it adds a renderer, so a card without paper has no mesh to look at.
    EXPECT_EQ(noPaper.GetComponent<MeshRenderer>(), nullptr);
    scene->stock->Paper = "Paper";
    const Card& noText = scene->Built(scene->Def("J", "Spade", 0));
    EXPECT_EQ(CardScene::MeshOf(noText).subMeshCount(), 2);  // paper, symbols
    // The missing index is logged once, although it would be drawn in two corners.
    EXPECT_EQ(log.errors(), (std::vector<std::string>{"Paper does not exist in atlas = Atlas::Felt",
                                                      "Text shape 'J' is not defined in atlas."}));
}

TEST_F(CardMeshTest, AnInvalidDefinitionLeavesTheMeshAsItWasAndIsNotRetried) {
    Card& card = scene->Built(scene->Def("7", "Spade", 7));
    // Marks the card as built, so that the frames at the end leave it alone. Otherwise it would
    // fail to build there too and add a second error to the one expected.
    card.m_built = true;
    const size_t before = CardScene::MeshOf(card).vertices.size();
    const struct {
        const char* name;
        std::function<void(Card&)> spoil;
    } cases[] = {
        {"no definition", [](Card& c) { c.Definition = nullptr; }},
        {"no material",
         [this](Card& c) {
             c.Definition = scene->Def("7", "Spade", 7);
             scene->stock->DefaultMaterial = nullptr;
         }},
    };
    // The second case first puts a valid definition back, so that the missing material is its only
    // fault. The material stays missing after the loop, which is what makes the lazy build below
    // fail.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.spoil(card);
        LogCapture log;
        card.Rebuild();
        EXPECT_EQ(log.errors(), std::vector<std::string>{"The card definition is not valid."});
        EXPECT_EQ(CardScene::MeshOf(card).vertices.size(), before);
    }
    // Built lazily on the first frame, once, even when that build fails.
    auto& lazy = CreateGameObject("Lazy").AddComponent<Card>();
    lazy.Definition = scene->Def("7", "Spade", 7);
    LogCapture log;
    Frames(3);
    EXPECT_TRUE(lazy.m_built);
    // Three frames but one error: the card counts as built after the first attempt, whatever its
    // result.
    EXPECT_EQ(log.errors().size(), 1u);
}
