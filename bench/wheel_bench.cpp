#include <benchmark/benchmark.h>

#include "headless_game.h"

#include "minigames/wheel/spin_wheel.h"
#include "platform/engine_loop.h"
#include "scenes/wheel_scene.h"

// The fortune wheel as a headless run draws it while it turns: sixteen rotated slices with their
// icons and values, 48 pegs, the physics of the triggers and the flap, the GUI pass and the
// present. Each measured frame is one of a spin; a stopped wheel is set going again.
static void BM_WheelSpinFrame(benchmark::State& state) {
    if (!headless_game::Open(state, "demo", BuildWheelScene)) return;
    Rotafex::SpinWheel* wheel = Rotafex::SpinWheel::Instance();
    for (auto _ : state) {
        if (!wheel->spinning) wheel->StartSpin();
        EngineLoop::Frame(headless_game::kStep);
    }
    headless_game::Close();
}
BENCHMARK(BM_WheelSpinFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
