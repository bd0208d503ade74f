#include <benchmark/benchmark.h>

#include "headless_game.h"

#include "cards/card_game.h"
#include "platform/engine_loop.h"
#include "platform/game_object.h"
#include "profile/coin_carriers.h"
#include "scenes/blackjack_scene.h"

// The card table as a headless run draws it while cards are dealt: a card leaves the deck every
// 31 frames (its flight and landing) into a row that grows to eight cards and starts again, so
// the frames hold one to eight cards at rest, one turning in the air and the camera following.
static void BM_BlackjackDealFrame(benchmark::State& state) {
    BetScore::coins = 100;
    if (!headless_game::Open(state, "Blackjack", BuildBlackjackScene)) return;
    CardGame& table = *GameObject::Find("Table")->GetComponent<CardGame>();
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 31 == 0) {
            if (table.m_dealer.size() == 8) table.Clear();
            table.HitDealer();
        }
        EngineLoop::Frame(headless_game::kStep);
    }
    headless_game::Close();
}
BENCHMARK(BM_BlackjackDealFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Opening the table: building the scene, which packs both card atlases from the card art (its
// rasters from the warm raster store, as on any start after the first), and its first frame.
static void BM_BlackjackSceneStart(benchmark::State& state) {
    if (!headless_game::Open(state, "Blackjack", BuildBlackjackScene)) return;
    for (auto _ : state) {
        SceneManager::LoadImmediately("Blackjack");
        EngineLoop::Frame(headless_game::kStep);
    }
    headless_game::Close();
}
BENCHMARK(BM_BlackjackSceneStart)->Unit(benchmark::kMillisecond)->Repetitions(3);
