#include <benchmark/benchmark.h>

#include "headless_game.h"

#include "minigames/race/game.h"
#include "minigames/race/horse.h"
#include "platform/engine_loop.h"
#include "platform/world.h"
#include "scenes/race_scene.h"

namespace {
// Backs the first horse of a freshly loaded race and lets the field get going.
Game* StartRace() {
    SceneManager::LoadImmediately("HorseRaceGame");
    for (int i = 0; i < 10; ++i) EngineLoop::Frame(headless_game::kStep);
    Game* game = FindObjectOfType<Game>();
    if (game != nullptr) game->StartRace(0);
    return game;
}
}  // namespace

// The horse race as a headless run draws it mid-race: six galloping horses of fifteen parts
// each, the scrolling course, the following camera, the progress bar and the present. A field
// that has finished is raced again, outside the measured time.
static void BM_HorseRaceFrame(benchmark::State& state) {
    if (!headless_game::Open(state, "HorseRaceGame", [] { BuildRaceScene(); })) return;
    Game* game = StartRace();
    for (auto _ : state) {
        if (game == nullptr) {
            state.SkipWithError("no race in the scene");
            break;
        }
        if (game->tmp > static_cast<int>(game->HorsesInfo.size())) {
            state.PauseTiming();
            game = StartRace();
            state.ResumeTiming();
        }
        EngineLoop::Frame(headless_game::kStep);
    }
    headless_game::Close();
}
BENCHMARK(BM_HorseRaceFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
