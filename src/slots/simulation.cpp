#include "slots/simulation.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "slots/pay_rules.h"
#include "slots/strip_rules.h"

namespace slots {
namespace {

constexpr double kZ95 = 1.959963984540054;
// Spins between updates of the shared progress counter.
constexpr uint64_t kProgressChunk = 1 << 16;

struct Spinner {
    const std::vector<Frequency>& frequencies;
    const std::vector<LineCells>& lineNumbers;
    int bonusIconID;
    float lineBet;

    // Works on local copies of the generator and the counts, so that the generator's state can
    // stay in registers across the spin.
    void Run(RandomGenerator& stream, uint64_t spins, std::atomic<uint64_t>& done,
             SimulationCounts& total) const {
        RandomGenerator rng = stream;
        SimulationCounts counts;
        std::vector<LineResult> results(lineNumbers.size());
        std::array<int, kFaceCells> face;
        std::array<float, kNumReels> blankReel;
        const int symbolCount = static_cast<int>(frequencies.size());
        const Frequency* table = frequencies.data();
        auto frequencyOf = [table](int g) { return table[g]; };
        const PayoutInput input{face, blankReel, lineNumbers, lineBet, false, bonusIconID};

        for (uint64_t spin = 0; spin < spins; ++spin) {
            for (int r = 0; r < kNumReels; ++r) {
                blankReel[r] = DrawBlankStop(rng);
                for (int row = 0; row < kRowsPerReel; ++row) {
                    face[r * kRowsPerReel + row] = DrawCell(rng, r, symbolCount, frequencyOf);
                }
            }
            const PayoutOutcome outcome = CalculatePayout(input, results);

            float coins = 0;
            for (const LineResult& line : results) coins += line.winningValue;
            const auto win = static_cast<uint64_t>(coins);
            counts.winCoins += win;
            counts.winCoinsSquared += static_cast<double>(win) * static_cast<double>(win);
            counts.hits += win > 0 ? 1 : 0;
            counts.bonusTriggers += outcome.tempBonusState > 0 ? 1 : 0;
            ++counts.winBuckets[WinBucket(static_cast<long long>(coins / lineBet))];
            if ((spin + 1) % kProgressChunk == 0) done += kProgressChunk;
        }
        done += spins % kProgressChunk;
        counts.spins = spins;
        total.Add(counts);
        stream = rng;
    }
};

}  // namespace

void SimulationCounts::Add(const SimulationCounts& other) {
    spins += other.spins;
    winCoins += other.winCoins;
    winCoinsSquared += other.winCoinsSquared;
    hits += other.hits;
    bonusTriggers += other.bonusTriggers;
    for (int i = 0; i < kWinBuckets; ++i) winBuckets[i] += other.winBuckets[i];
}

uint64_t StreamSeed(uint64_t seed, int index) {
    uint64_t z = seed + 0x9e3779b97f4a7c15ULL * (static_cast<uint64_t>(index) + 1);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

SimulationResult RunSimulation(const MachineConfig& machine, const SimulationOptions& options,
                               const SimulationProgress& progress) {
    SimulationResult result;
    const int paylines = static_cast<int>(machine.lineInfo.size());
    result.lines = options.lines > 0 ? std::min(options.lines, paylines) : paylines;
    result.lineBet = kBetAmounts[options.betIndex];

    const std::vector<Frequency> frequencies = machine.Frequencies();
    const std::vector<LineCells> lineNumbers = machine.LineNumbersOf(result.lines);
    const Spinner spinner{frequencies, lineNumbers, machine.BonusIconID(), result.lineBet};

    const int threads = std::max(1, options.threads);
    std::vector<SimulationCounts> counts(threads);
    std::atomic<uint64_t> done{0};
    std::mutex mutex;
    std::condition_variable finishedSignal;
    int finished = 0;

    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        const uint64_t share =
            options.spins / threads + (t < static_cast<int>(options.spins % threads) ? 1 : 0);
        workers.emplace_back([&, t, share] {
            RandomGenerator rng(StreamSeed(options.seed, t));
            spinner.Run(rng, share, done, counts[t]);
            std::lock_guard lock(mutex);
            ++finished;
            finishedSignal.notify_one();
        });
    }
    {
        std::unique_lock lock(mutex);
        while (!finishedSignal.wait_for(lock, std::chrono::seconds(1),
                                        [&] { return finished == threads; })) {
            if (progress) progress(done.load(), options.spins);
        }
    }
    for (std::thread& w : workers) w.join();
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    for (const SimulationCounts& c : counts) result.counts.Add(c);
    return result;
}

std::vector<Figure> CompareWithPar(const SimulationResult& result, const ParSheet& par) {
    const SimulationCounts& c = result.counts;
    std::vector<Figure> figures = {
        {"return", EstimateReturn(result), par.baseReturn},
        {"hit frequency", EstimateProportion(c.hits, c.spins), par.hitFrequency},
        {"bonus trigger", EstimateProportion(c.bonusTriggers, c.spins), par.bonusProbability},
        {"big win", EstimateProportion(c.BigWins(), c.spins), par.bigWinProbability},
    };
    for (int b = 0; b < kWinBuckets; ++b) {
        figures.push_back({"win " + std::string(WinBucketName(b)) + " line bets",
                           EstimateProportion(c.winBuckets[b], c.spins), par.winDistribution[b]});
    }
    return figures;
}

Estimate EstimateReturn(const SimulationResult& result) {
    const auto n = static_cast<double>(result.counts.spins);
    const double bet = result.lines * static_cast<double>(result.lineBet);
    if (n == 0 || bet == 0) return {};
    const double mean = static_cast<double>(result.counts.winCoins) / n;
    const double variance = std::max(0.0, result.counts.winCoinsSquared / n - mean * mean);
    const double half = kZ95 * std::sqrt(variance / n);
    return {mean / bet, (mean - half) / bet, (mean + half) / bet};
}

Estimate EstimateProportion(uint64_t successes, uint64_t trials) {
    if (trials == 0) return {};
    const auto n = static_cast<double>(trials);
    const double p = static_cast<double>(successes) / n;
    const double z2 = kZ95 * kZ95;
    const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
    const double half = kZ95 / (1 + z2 / n) * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n));
    return {p, std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

}  // namespace slots
