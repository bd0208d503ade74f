#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "slots/machine_config.h"
#include "slots/par_sheet.h"
#include "slots/pay_rules.h"
#include "slots/simulation.h"
#include "slots/strip_rules.h"

namespace {

using namespace slots;

const MachineConfig& Shipped() {
    static const MachineConfig machine = *LoadMachineConfig(DefaultMachinePath()).config;
    return machine;
}

// Faces drawn the way a spin draws them, so the branch mix is the machine's own.
void BM_CalculatePayout(benchmark::State& state) {
    const MachineConfig& m = Shipped();
    const std::vector<Frequency> frequencies = m.Frequencies();
    const std::vector<LineCells> lines = m.LineNumbersOf(5);
    constexpr int kFaces = 4096;
    std::vector<std::array<int, kFaceCells>> faces(kFaces);
    std::vector<std::array<float, kNumReels>> blanks(kFaces);
    RandomGenerator rng(1);
    for (int f = 0; f < kFaces; ++f) {
        for (int r = 0; r < kNumReels; ++r) {
            blanks[f][r] = DrawBlankStop(rng);
            for (int row = 0; row < kRowsPerReel; ++row) {
                faces[f][r * kRowsPerReel + row] = DrawCell(rng, r, frequencies);
            }
        }
    }
    std::array<LineResult, 5> out;
    int f = 0;
    for (auto _ : state) {
        const PayoutOutcome o =
            CalculatePayout(m.pays, {faces[f], blanks[f], lines, 1, false, m.BonusIconID()}, out);
        benchmark::DoNotOptimize(o);
        benchmark::DoNotOptimize(out);
        f = (f + 1) % kFaces;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CalculatePayout);

// The game's strip draw alone for one spin's face (three blank stops, nine cells by rejection):
// what a spin of the machine, and `sim --draw game`, pays before any evaluation.
void BM_FaceDraw(benchmark::State& state) {
    const std::vector<Frequency> frequencies = Shipped().Frequencies();
    RandomGenerator rng(1);
    std::array<int, kFaceCells> face;
    std::array<float, kNumReels> blanks;
    for (auto _ : state) {
        for (int r = 0; r < kNumReels; ++r) {
            blanks[r] = DrawBlankStop(rng);
            for (int row = 0; row < kRowsPerReel; ++row) {
                face[r * kRowsPerReel + row] = DrawCell(rng, r, frequencies);
            }
        }
        benchmark::DoNotOptimize(face);
        benchmark::DoNotOptimize(blanks);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FaceDraw);

// The simulation's own tables; the aims report reads the one-thread figure.
void BM_SimulationSingleThread(benchmark::State& state) {
    SimulationOptions options;
    options.spins = 64 * kSimulationChunk;
    options.threads = static_cast<int>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(RunSimulation(Shipped(), options));
        ++options.seed;
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(options.spins));
}
BENCHMARK(BM_SimulationSingleThread)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SimulationSingleThread)
    ->Name("BM_SimulationThreads")
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One seed at 1, 2 and 8 threads: the same figures (same_figures 1), and the spins a second at 8
// threads over eight times those at one (efficiency_8; the machine's other load counts against
// it).
void BM_SimulationThreadCounts(benchmark::State& state) {
    SimulationOptions options;
    options.spins = 256 * kSimulationChunk;
    options.seed = 2027;
    for (auto _ : state) {
        std::vector<SimulationResult> runs;
        for (int threads : {1, 2, 8}) {
            options.threads = threads;
            runs.push_back(RunSimulation(Shipped(), options));
        }
        bool same = true;
        for (const SimulationResult& r : runs) {
            const SimulationCounts& a = r.counts;
            const SimulationCounts& b = runs[0].counts;
            same = same && a.winCoins == b.winCoins && a.winCoinsSquared == b.winCoinsSquared &&
                   a.hits == b.hits && a.bonusTriggers == b.bonusTriggers &&
                   a.anticipations == b.anticipations && a.winBuckets == b.winBuckets;
        }
        state.counters["same_figures"] = same ? 1 : 0;
        state.counters["efficiency_8"] = runs[0].seconds / (8 * runs[2].seconds);
    }
}
BENCHMARK(BM_SimulationThreadCounts)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The game's own draw and evaluation on one thread, for comparison.
void BM_SimulationGameDraw(benchmark::State& state) {
    SimulationOptions options;
    options.spins = 1'000'000;
    options.draw = SimulationDraw::Game;
    for (auto _ : state) {
        benchmark::DoNotOptimize(RunSimulation(Shipped(), options));
        ++options.seed;
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(options.spins));
}
BENCHMARK(BM_SimulationGameDraw)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ParSheet(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ComputeParSheet(Shipped(), 5, 0));
}
BENCHMARK(BM_ParSheet)->Unit(benchmark::kMillisecond);

}  // namespace
