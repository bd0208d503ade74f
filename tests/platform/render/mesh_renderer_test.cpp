#include "platform/render/mesh_renderer.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/render/render_fixture.h"
#include "platform/render/sprite.h"
#include "platform/render/texture_2d.h"

namespace {
std::shared_ptr<Texture2D> Filled(int size, uint32_t argb) {
    auto texture = std::make_shared<Texture2D>(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) texture->SetPixel(x, y, argb);
    return texture;
}
}  // namespace

class MeshRendererTest : public RenderTest {
  protected:
    // A unit square facing the camera: wound clockwise as seen looking along +z.
    MeshRenderer& Quad() {
        GameObject& object = CreateGameObject("card");
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.mesh.vertices = {
            {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}};
        renderer.mesh.uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        renderer.mesh.SetTriangles({0, 1, 2, 0, 2, 3}, 0);
        renderer.sharedMaterials[0]->color = {0, 0, 1, 1};
        return renderer;
    }
};

TEST_F(MeshRendererTest, FrontFacesDrawAndTurnedAwayTheyAreCulled) {
    auto& quad = Quad();
    Frames(1);
    EXPECT_EQ(quad.lastDrawnTriangles(), 2);
    EXPECT_EQ(PixelAt(300, 512), (SDL_Color{0, 0, 255, 255}));
    quad.transform().localEulerAngles = {0, 180, 0};
    Frames(1);
    EXPECT_EQ(quad.lastDrawnTriangles(), 0);
    EXPECT_EQ(PixelAt(300, 512), kBackground);
    quad.cullBackFaces = false;
    Frames(1);
    EXPECT_EQ(quad.lastDrawnTriangles(), 2);
}

TEST_F(MeshRendererTest, SubMeshesUseTheirOwnMaterialAndTextureInOrder) {
    auto& quad = Quad();
    // The right half again, as a second sub-mesh textured red, nearer the viewer.
    quad.mesh.vertices.push_back({0, -0.5f, -0.01f});
    quad.mesh.vertices.push_back({0, 0.5f, -0.01f});
    quad.mesh.uv.resize(6, {0.5f, 0.5f});
    quad.mesh.SetTriangles({4, 5, 2, 4, 2, 3}, 1);
    auto red = std::make_shared<Material>();
    red->mainTexture = Filled(8, 0xffff0000);
    quad.sharedMaterials.push_back(red);
    Frames(1);
    EXPECT_EQ(PixelAt(300 - 16, 512), (SDL_Color{0, 0, 255, 255}));
    EXPECT_EQ(PixelAt(300 + 16, 512), (SDL_Color{255, 0, 0, 255}));
    EXPECT_EQ(quad.lastDrawCalls(), 2);
    // Vertex colours multiply in.
    quad.mesh.colors.assign(6, Color{0.5f, 0.5f, 0.5f, 1});
    Frames(1);
    EXPECT_TRUE(Near(PixelAt(300 + 16, 512), {128, 0, 0, 255}, 2));
    // Project art serves as well, rastered at its own size.
    red->mainTexture = Sprite::Load(SquareSvg("green", "#00ff00", 8));
    quad.mesh.colors.clear();
    Frames(1);
    EXPECT_EQ(PixelAt(300 + 16, 512), (SDL_Color{0, 255, 0, 255}));
    // A sub-mesh without a material is left out.
    quad.sharedMaterials[1] = nullptr;
    Frames(1);
    EXPECT_EQ(quad.lastDrawCalls(), 1);
    EXPECT_EQ(PixelAt(300 + 16, 512), (SDL_Color{0, 0, 255, 255}));
}

// Texel-wide black and white stripes drawn at a quarter of their size: sampling the nearest
// texel would give pure black or pure white, the reduced level gives grey.
TEST_F(MeshRendererTest, ATextureDrawnSmallUsesAnAveragedLevel) {
    auto stripes = std::make_shared<Texture2D>(256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) stripes->SetPixel(x, y, x % 2 ? 0xffffffff : 0xff000000);
    auto& quad = Quad();
    quad.sharedMaterials[0]->color = Color::white();
    quad.sharedMaterials[0]->mainTexture = stripes;
    Frames(1);  // 64 pixels wide
    for (int x : {290, 300, 310}) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(Near(PixelAt(x, 512), {128, 128, 128, 255}, 12));
    }
    quad.transform().localScale = {4, 4, 1};
    Frames(1);  // its own size: the stripes themselves
    const SDL_Color a = PixelAt(300, 512);
    const SDL_Color b = PixelAt(301, 512);
    EXPECT_EQ(std::abs(a.r - b.r), 255);
}

// A strip of two rectangles and a fan of triangles sharing their edges, moved by fractions of a
// pixel: wherever it lies, no background shows between the parts.
TEST_F(MeshRendererTest, PartsSharingAnEdgeMeetWithoutCracks) {
    GameObject& object = CreateGameObject("strip");
    auto& strip = object.AddComponent<MeshRenderer>();
    strip.sharedMaterials[0]->mainTexture = Filled(4, 0xffffffff);
    // Rectangles [-1, 0.3] and [0.3, 1] by [-1, 1], then a fan closing [1, 1.6].
    strip.mesh.vertices = {{-1, 1, 0},   {0.3f, 1, 0}, {0.3f, -1, 0}, {-1, -1, 0},
                           {0.3f, 1, 0}, {1, 1, 0},    {1, -1, 0},    {0.3f, -1, 0},
                           {1, 0, 0},    {1.6f, 1, 0}, {1.6f, -1, 0}};
    strip.mesh.uv.assign(strip.mesh.vertices.size(), {0.5f, 0.5f});
    strip.mesh.SetTriangles({0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7, 8, 5, 9, 8, 9, 10, 8, 10, 6}, 0);
    for (float offset : {0.0f, 0.13f, 0.37f, 0.5f, 0.81f}) {
        SCOPED_TRACE(offset);
        object.transform().localPosition = {offset / 64, offset / 64, 0};
        Frames(1);
        int cracks = 0;
        for (int y = 512 - 60; y <= 512 + 60; y += 3) {
            for (int x = 300 - 60; x <= 300 + 98; ++x) cracks += PixelAt(x, y) == kBackground;
        }
        EXPECT_EQ(cracks, 0);
    }
}
