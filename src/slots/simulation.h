#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "slots/machine_config.h"
#include "slots/par_sheet.h"

// Monte Carlo of whole base-game spins through the strip draw and CalculatePayout.
namespace slots {

struct SimulationOptions {
    uint64_t spins = 1'000'000;
    uint64_t seed = 1;
    int threads = 1;
    int lines = 0;  // active paylines; 0 means all
    int betIndex = 0;
};

struct SimulationCounts {
    uint64_t spins = 0;
    uint64_t winCoins = 0;
    double winCoinsSquared = 0;  // sum over spins of the spin's total win squared
    uint64_t hits = 0;
    uint64_t bonusTriggers = 0;
    std::array<uint64_t, kWinBuckets> winBuckets{};

    void Add(const SimulationCounts& other);
    uint64_t BigWins() const { return winBuckets[kWinBuckets - 1]; }
};

struct SimulationResult {
    int lines = 0;
    float lineBet = 1;
    SimulationCounts counts;
    double seconds = 0;
};

// Called about once per second from the calling thread with the spins done so far.
using SimulationProgress = std::function<void(uint64_t done, uint64_t total)>;

// Spins are split over the threads in fixed shares, each thread with its own stream derived from
// the seed and its index, so the same seed and thread count give the same counts.
SimulationResult RunSimulation(const MachineConfig& machine, const SimulationOptions& options,
                               const SimulationProgress& progress = {});

// Seed of thread `index`'s generator.
uint64_t StreamSeed(uint64_t seed, int index);

// A figure with its 95% confidence interval.
struct Estimate {
    double value = 0;
    double low = 0;
    double high = 0;
    bool Contains(double x) const { return low <= x && x <= high; }
};

// A simulated figure beside its exact value.
struct Figure {
    std::string name;
    Estimate estimate;
    double exact = 0;
};

// Return, hit frequency, bonus trigger, big win and the win distribution, in that order.
std::vector<Figure> CompareWithPar(const SimulationResult& result, const ParSheet& par);

// Expected line pays / total bet.
Estimate EstimateReturn(const SimulationResult& result);
// Wilson score interval.
Estimate EstimateProportion(uint64_t successes, uint64_t trials);

}  // namespace slots
