#include "platform/render/mesh_renderer.h"

#include <gtest/gtest.h>

#include "platform/render/render_fixture.h"
#include "platform/render/sprite.h"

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
        renderer.materials[0].color = {0, 0, 1, 1};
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

TEST_F(MeshRendererTest, SubMeshesUseTheirOwnMaterialAndTexture) {
    auto& quad = Quad();
    // The right half again, as a second sub-mesh textured red, nearer the viewer.
    quad.mesh.vertices.push_back({0, -0.5f, -0.01f});
    quad.mesh.vertices.push_back({0, 0.5f, -0.01f});
    quad.mesh.uv.resize(6, {0.5f, 0.5f});
    quad.mesh.SetTriangles({4, 5, 2, 4, 2, 3}, 1);
    Material red;
    red.mainTexture = Sprite::Load(SquareSvg("red", "#ff0000", 8));
    quad.materials.push_back(red);
    Frames(1);
    EXPECT_EQ(PixelAt(300 - 16, 512), (SDL_Color{0, 0, 255, 255}));
    EXPECT_EQ(PixelAt(300 + 16, 512), (SDL_Color{255, 0, 0, 255}));
    // Vertex colours multiply in.
    quad.mesh.colors.assign(6, Color{0.5f, 0.5f, 0.5f, 1});
    Frames(1);
    EXPECT_TRUE(Near(PixelAt(300 + 16, 512), {128, 0, 0, 255}, 2));
}
