#pragma once

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine_fixture.h"
#include "platform/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"

// A headless 600 × 1024 display drawn by the engine loop, and a main camera at z = −10 whose
// orthographic size of 8 makes one world unit 64 pixels, centred on the view.
class RenderTest : public EngineTest {
  protected:
    static constexpr SDL_Color kBackground{10, 20, 30, 255};

    void SetUp() override {
        EngineTest::SetUp();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_TRUE(Display::Open({.headless = true}));
        EngineLoop::hooks().render = Renderer::RenderFrame;
        GameObject& object = CreateGameObject("Main Camera");
        object.tag = "MainCamera";
        object.transform().localPosition = {0, 0, -10};
        camera = &object.AddComponent<Camera>();
        camera->orthographicSize = 8;
        camera->backgroundColor = {10 / 255.0f, 20 / 255.0f, 30 / 255.0f, 1};
    }
    void TearDown() override {
        EngineTest::TearDown();
        Display::Close();
    }

    // The colour of the view pixel at (x, y), origin top-left.
    static SDL_Color PixelAt(int x, int y) {
        SDL_Rect one{x, y, 1, 1};
        Uint32 pixel = 0;
        SDL_RenderReadPixels(Renderer::Native(), &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
        SDL_Color c;
        std::memcpy(&c, &pixel, 4);
        return c;
    }
    static bool Near(SDL_Color a, SDL_Color b, int tolerance = 8) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance;
    }

    // A one-colour square SVG of the given pixel size, written into the test's temp folder.
    // Sprites are cached by path for the whole run, so the path names all three.
    static std::string SquareSvg(const std::string& name, const std::string& fill, int size) {
        const auto path = std::filesystem::path(::testing::TempDir()) /
                          (name + fill.substr(1) + "_" + std::to_string(size) + ".svg");
        std::ofstream(path) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << size
                            << "\" height=\"" << size << "\"><rect width=\"" << size
                            << "\" height=\"" << size << "\" fill=\"" << fill << "\"/></svg>";
        return path.string();
    }

    // A 64-pixel square sprite (one world unit) at a world point.
    static SpriteRenderer& Square(const std::string& name, const std::string& fill, Vector3 at) {
        GameObject& object = CreateGameObject(name);
        object.transform().localPosition = at;
        auto& renderer = object.AddComponent<SpriteRenderer>();
        renderer.sprite = Sprite::Load(SquareSvg(name, fill, 64));
        return renderer;
    }

    Camera* camera = nullptr;
};

inline bool operator==(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
