#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "headless_game.h"

#include "platform/debug.h"
#include "platform/engine_loop.h"
#include "platform/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/draw_list.h"
#include "platform/render/line_renderer.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"

namespace {
const char* const kSymbols[] = {"art/symbols/cherry.svg",    "art/symbols/bar1.svg",
                                "art/symbols/bar2.svg",      "art/symbols/bar3.svg",
                                "art/symbols/seven_red.svg", "art/symbols/seven_blue.svg",
                                "art/symbols/crest.svg",     "art/symbols/blank.svg"};

enum class Layout {
    // Three reels of 50 cells stacked upwards from the bottom of the view, as the machine
    // builds its strips: the lowest six cells of each reel are in view, the rest above it.
    Reels,
    // Every cell in view, stacked three deep: the blitter's worst case.
    AllInView,
};

Vector3 CellPosition(Layout layout, int i) {
    const auto f = [](int v) { return static_cast<float>(v); };
    if (layout == Layout::Reels) return {f(i % 3) * 2.2f - 2.2f, f(i / 3) * 2 - 2, 0};
    return {f(i % 5) * 2 - 4, f(i / 5 % 10) * 1.6f - 7, 0};
}

// A slot screen's load: 150 reel cells of 128 px, 10 labels, 5 paylines.
void BuildScene(Layout layout) {
    GameObject& cameraObject = CreateGameObject("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.transform().localPosition = {0, 0, -10};
    cameraObject.AddComponent<Camera>().orthographicSize = 8;
    for (int i = 0; i < 150; ++i) {
        GameObject& cell = CreateGameObject("Slot " + std::to_string(i));
        cell.transform().localPosition = CellPosition(layout, i);
        cell.AddComponent<SpriteRenderer>().sprite = Sprite::Load(kSymbols[i % 8]);
    }
    for (int i = 0; i < 10; ++i) {
        GameObject& label = CreateGameObject("Display " + std::to_string(i));
        label.transform().localPosition = {0, static_cast<float>(i) * 1.5f - 7, -1};
        auto& text = label.AddComponent<TextLabel>();
        text.text = "<color=lime>" + std::to_string(1000 * i + 250) + "</color>";
        text.fontSize = 0.6f;
        text.style = i % 2 == 0 ? FontStyle::Digital : FontStyle::Bold;
        text.sortingOrder = 2;
    }
    for (int i = 0; i < 5; ++i) {
        GameObject& line = CreateGameObject("Line " + std::to_string(i));
        auto& renderer = line.AddComponent<LineRenderer>();
        const float y = static_cast<float>(i) - 2;
        renderer.positions = {
            {-4.5f, y, 0}, {-2, y + 1, 0}, {0, y - 1, 0}, {2, y + 1, 0}, {4.5f, y, 0}};
        renderer.SetWidth(0.12f, 0.12f);
        renderer.material.color = {1, 0.3f, 0.1f, 1};
        renderer.sortingOrder = 1;
    }
}

void HeadlessFrame(benchmark::State& state, Layout layout) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    Debug::SetQuiet(true);
    if (!Display::Open({.headless = true})) {
        state.SkipWithError("no headless display");
        return;
    }
    BuildScene(layout);
    // The first frames raster the sprites and text; the measured frames must not.
    for (int i = 0; i < 3; ++i) Renderer::RenderFrame();
    // The scene is at rest: each frame is drawn as though it had changed.
    for (auto _ : state) {
        DrawList::Reset();
        Renderer::RenderFrame();
        Display::Present();
    }
    EngineLoop::Shutdown();
    Display::Close();
}
}  // namespace

static void BM_HeadlessSlotFrame(benchmark::State& state) {
    HeadlessFrame(state, Layout::Reels);
}
static void BM_HeadlessFrameAllCellsInView(benchmark::State& state) {
    HeadlessFrame(state, Layout::AllInView);
}
BENCHMARK(BM_HeadlessSlotFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_HeadlessFrameAllCellsInView)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The real slot screen as a headless run draws it, 600 x 1024: a whole engine frame with the
// scene, the GUI pass and the present, the machine at rest but every frame drawn as though
// something on it had changed (a spinning machine's cost).
static void BM_BrasswickFrame(benchmark::State& state) {
    if (!headless_game::Open(state)) return;
    for (auto _ : state) {
        DrawList::Reset();
        EngineLoop::Frame(headless_game::kStep);
    }
    headless_game::Close();
}
BENCHMARK(BM_BrasswickFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The same frame as it runs at rest: recorded, compared with the last and not drawn.
static void BM_BrasswickFrameAtRest(benchmark::State& state) {
    if (!headless_game::Open(state)) return;
    for (auto _ : state) EngineLoop::Frame(headless_game::kStep);
    headless_game::Close();
}
BENCHMARK(BM_BrasswickFrameAtRest)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
