#include <benchmark/benchmark.h>

#include "headless_game.h"

#include "platform/engine_loop.h"
#include "platform/sdk/house_ads.h"

// "Brasswick" as the game shows it once the ads are up: under the banner strip, the whole game
// drawn into the area above it (its art rastered once at that size), and, while one shows, under
// a full-screen ad.
static void BM_BrasswickFrameUnderTheBanner(benchmark::State& state) {
    if (!headless_game::Open(state)) return;
    HouseAds::ShowBanner("AdMob");
    for (int i = 0; i < 10; ++i) EngineLoop::Frame(headless_game::kStep);
    for (auto _ : state) EngineLoop::Frame(headless_game::kStep);
    headless_game::Close();
}
BENCHMARK(BM_BrasswickFrameUnderTheBanner)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

static void BM_BrasswickFrameUnderARewardedVideo(benchmark::State& state) {
    if (!headless_game::Open(state)) return;
    HouseAds::ShowBanner("AdMob");
    for (auto _ : state) {
        // A video that has run its course gives way to the next.
        if (!HouseAds::fullScreenShown() || HouseAds::Close())
            HouseAds::Show(HouseAds::FullScreen::RewardedVideo, "Appodeal");
        EngineLoop::Frame(headless_game::kStep);
    }
    headless_game::Close();
}
BENCHMARK(BM_BrasswickFrameUnderARewardedVideo)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
