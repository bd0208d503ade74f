#include "slots/simulation.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "slots/pay_rules.h"
#include "slots/simulation_tables.h"
#include "slots/strip_rules.h"

namespace slots {
namespace {

// Win bucket of a spin's total in line bets, by look-up: every total from 40 up is a big win.
constexpr auto kBucketOf = [] {
    std::array<uint8_t, kBigWinLineBets + 2> b{};
    for (int units = 0; units < static_cast<int>(b.size()); ++units) {
        b[units] = static_cast<uint8_t>(WinBucket(units));
    }
    return b;
}();

// Counts in line bets, exact integers: sums of chunks in any order give the same totals.
struct Tally {
    uint64_t spins = 0;
    uint64_t units = 0;
    Uint128 squares = 0;
    uint64_t doubleUnits = 0;
    uint64_t bonus = 0;
    uint64_t anticipation = 0;
    std::array<uint64_t, kWinBuckets> buckets{};

    void Spin(uint32_t spinUnits, uint32_t spinBonus, uint32_t spinAnticipation) {
        units += spinUnits;
        squares += static_cast<Uint128>(static_cast<uint64_t>(spinUnits) * spinUnits);
        bonus += spinBonus;
        anticipation += spinAnticipation;
        ++buckets[kBucketOf[std::min<uint32_t>(spinUnits, kBigWinLineBets + 1)]];
    }
    void Add(const Tally& t) {
        spins += t.spins;
        units += t.units;
        squares += t.squares;
        doubleUnits += t.doubleUnits;
        bonus += t.bonus;
        anticipation += t.anticipation;
        for (int i = 0; i < kWinBuckets; ++i) buckets[i] += t.buckets[i];
    }
    SimulationCounts Counts(float lineBet) const {
        SimulationCounts c;
        const auto bet = static_cast<uint64_t>(lineBet);
        c.spins = spins;
        c.winCoins = units * bet;
        c.winCoinsSquared = static_cast<double>(squares) * static_cast<double>(bet * bet);
        c.doubleWinCoins = doubleUnits * bet;
        c.hits = spins - buckets[0];
        c.bonusTriggers = bonus;
        c.anticipations = anticipation;
        c.winBuckets = buckets;
        return c;
    }
};

// The game's own draw and evaluation, as VegasSlots calls them, each spin also paid with the
// double payout.
struct GameSpinner {
    const PayTable& pays;
    std::vector<Frequency> frequencies;
    std::vector<LineCells> lineNumbers;
    int bonusIconID;
    float lineBet;

    Tally Run(uint64_t seed, uint64_t spins) const {
        RandomGenerator rng(seed);
        std::vector<LineResult> results(lineNumbers.size());
        std::array<int, kFaceCells> face;
        std::array<float, kNumReels> blankReel;
        const int symbolCount = static_cast<int>(frequencies.size());
        const Frequency* table = frequencies.data();
        auto frequencyOf = [table](int g) { return table[g]; };
        const PayoutInput input{face, blankReel, lineNumbers, lineBet, false, bonusIconID};
        PayoutInput doubled = input;
        doubled.doublePayout = true;
        auto total = [&results] {
            float coins = 0;
            for (const LineResult& line : results) coins += line.winningValue;
            return coins;
        };
        Tally tally;
        tally.spins = spins;
        for (uint64_t s = 0; s < spins; ++s) {
            for (int r = 0; r < kNumReels; ++r) {
                blankReel[r] = DrawBlankStop(rng);
                for (int row = 0; row < kRowsPerReel; ++row) {
                    face[r * kRowsPerReel + row] = DrawCell(rng, r, symbolCount, frequencyOf);
                }
            }
            const PayoutOutcome outcome = CalculatePayout(pays, input, results);
            tally.Spin(static_cast<uint32_t>(total() / lineBet), outcome.tempBonusState > 0,
                       outcome.longSpin);
            CalculatePayout(pays, doubled, results);
            tally.doubleUnits += static_cast<uint64_t>(total() / lineBet);
        }
        return tally;
    }
};

// The pay rules by a line's class index: its units, and its bonus and anticipation as one code.
constexpr uint8_t kBonusFlag = 1;
constexpr uint8_t kAnticipationFlag = 2;
struct LinePayTables {
    std::array<uint16_t, kLineClassCombinations> units{};
    std::array<uint8_t, kLineClassCombinations> flags{};
};

LinePayTables PayTables(const PayTable& table) {
    LinePayTables t;
    const LineClassPays pays = SimLinePays(table);
    for (int i = 0; i < kLineClassCombinations; ++i) {
        t.units[i] = pays[i].units;
        t.flags[i] = static_cast<uint8_t>((pays[i].bonus ? kBonusFlag : 0) |
                                          (pays[i].anticipation ? kAnticipationFlag : 0));
    }
    return t;
}

// Each reel's state in one draw, and per state the part of every line's pay index that reel
// gives, six lines' parts of 10 bits to a word: the three reels' words add up to six lines'
// indices at once (each at most 999, so no part carries into the next).
constexpr int kIndexBits = 10;
constexpr int kLinesPerWord = 6;
constexpr uint64_t kIndexMask = (1u << kIndexBits) - 1;
static_assert(kLineClassCombinations <= (1 << kIndexBits));
// The redraw outcome's row: the lines' parts end below it, and three reels' marks add up without
// overflow.
constexpr uint64_t kRedrawMark = uint64_t{1} << (kIndexBits * kLinesPerWord);

// Reel r's draw bits of one 64-bit number: three reels' 21 bits each from the top.
constexpr uint32_t DrawBits(uint64_t x, int reel) {
    constexpr uint64_t kMask = (uint64_t{1} << ReelStateTable::kDrawBits) - 1;
    return static_cast<uint32_t>(x >> (64 - ReelStateTable::kDrawBits * (reel + 1)) & kMask);
}
static_assert(kNumReels * ReelStateTable::kDrawBits <= 64);

struct TableSpinner {
    static constexpr size_t kRows = ReelStateTable::kRedraw + 1;
    std::array<ReelStateTable, kNumReels> reels;
    LinePayTables pays;
    // [(reel * kRows + state) * words + word]
    std::vector<uint64_t> index;
    size_t lines;

    Tally Run(uint64_t seed, uint64_t spins) const {
        static constexpr auto kRuns = []<size_t... L>(std::index_sequence<L...>) {
            return std::array{&TableSpinner::RunLines<L + 1>...};
        }
        (std::make_index_sequence<kMaxPaylines>{});
        return (this->*kRuns[lines - 1])(seed, spins);
    }

    // One chunk, with the line count fixed so that the lines' look-ups unroll: one random number a
    // spin for the three reels, and one look-up a line.
    template <size_t kLines>
    Tally RunLines(uint64_t seed, uint64_t spins) const {
        constexpr size_t kWords = (kLines + kLinesPerWord - 1) / kLinesPerWord;
        // A copy of the seeded generator: SetSeed takes the original's address, and the copy's is
        // never taken, so that its state stays in registers.
        const RandomGenerator seeded(seed);
        RandomGenerator rng = seeded;
        const uint64_t* rows = index.data();
        // Spins by their total below kCounted line bets, whose sums and squares the counts give;
        // only the rare larger totals are summed as they come.
        constexpr uint32_t kCounted = 256;
        static_assert(kCounted > kBigWinLineBets, "a larger total is a big win");
        std::array<uint32_t, kCounted> totals{};
        uint64_t largeSpins = 0;
        uint64_t largeSum = 0;
        uint64_t largeSquares = 0;             // within 64 bits for a chunk
        std::array<uint32_t, 4> flagTotals{};  // spins by the deciding line's flags
        for (uint64_t left = spins; left > 0; --left) {
            std::array<uint64_t, kWords> at{};
            // A redraw on any reel draws the whole spin again, which keeps the reels independent.
            for (;;) {
                const uint64_t x = rng.Next();
                for (int r = 0; r < kNumReels; ++r) {
                    const uint64_t* row =
                        rows + (r * kRows + reels[r].Draw(DrawBits(x, r), rng)) * kWords;
                    for (size_t w = 0; w < kWords; ++w) at[w] += row[w];
                }
                if (at[0] < kRedrawMark) [[likely]] {
                    break;
                }
                at = {};
            }
            auto line = [&at](size_t l) {
                return at[l / kLinesPerWord] >> (kIndexBits * (l % kLinesPerWord)) & kIndexMask;
            };
            // A fold rather than a loop, so that every line's word and shift are constants.
            const uint32_t units = [&]<size_t... L>(std::index_sequence<L...>) {
                return (0u + ... + pays.units[line(L)]);
            }
            (std::make_index_sequence<kLines>{});
            // The last line decides the bonus and the anticipation.
            ++flagTotals[pays.flags[line(kLines - 1)]];
            if (units < kCounted) [[likely]] {
                ++totals[units];
            } else {
                ++largeSpins;
                largeSum += units;
                largeSquares += static_cast<uint64_t>(units) * units;
            }
        }
        Tally tally;
        tally.spins = spins;
        tally.units = largeSum;
        tally.squares = largeSquares;
        for (uint32_t units = 0; units < kCounted; ++units) {
            tally.units += uint64_t{units} * totals[units];
            tally.squares += static_cast<Uint128>(uint64_t{units} * units) * totals[units];
            tally.buckets[WinBucket(units)] += totals[units];
        }
        tally.buckets[WinBucket(kCounted)] += largeSpins;
        tally.doubleUnits = 2 * tally.units;
        for (size_t f = 0; f < flagTotals.size(); ++f) {
            if (f & kBonusFlag) tally.bonus += flagTotals[f];
            if (f & kAnticipationFlag) tally.anticipation += flagTotals[f];
        }
        return tally;
    }
};

TableSpinner TablesOf(const MachineConfig& machine, const std::vector<LineCells>& lineNumbers) {
    const std::vector<Frequency> frequencies = machine.Frequencies();
    auto table = [&](int reel) {
        return ReelStateTable(CellClassWeights(frequencies, reel, machine.BonusIconID()),
                              BlankStopWeights());
    };
    const size_t lines = std::max<size_t>(1, lineNumbers.size());
    const size_t words = (lines + kLinesPerWord - 1) / kLinesPerWord;
    TableSpinner t{{table(0), table(1), table(2)}, PayTables(machine.pays), {}, lines};
    constexpr std::array<uint64_t, kNumReels> kPlace = {uint64_t{kSimClasses} * kSimClasses,
                                                        kSimClasses, 1};
    t.index.assign(kNumReels * TableSpinner::kRows * words, 0);
    for (int r = 0; r < kNumReels; ++r) {
        uint64_t* rows = &t.index[r * TableSpinner::kRows * words];
        rows[ReelStateTable::kRedraw * words] = kRedrawMark;
        for (uint32_t state = 0; state < static_cast<uint32_t>(kReelStates); ++state) {
            for (size_t l = 0; l < lineNumbers.size(); ++l) {
                const int row = lineNumbers[l][r] - r * kRowsPerReel;
                const uint32_t cls = state == kBlankState ? kNoClass : StateCells(state)[row];
                rows[state * words + l / kLinesPerWord] |= cls * kPlace[r]
                                                           << (kIndexBits * (l % kLinesPerWord));
            }
        }
    }
    return t;
}

}  // namespace

void SimulationCounts::Add(const SimulationCounts& other) {
    spins += other.spins;
    winCoins += other.winCoins;
    winCoinsSquared += other.winCoinsSquared;
    doubleWinCoins += other.doubleWinCoins;
    hits += other.hits;
    bonusTriggers += other.bonusTriggers;
    anticipations += other.anticipations;
    for (int i = 0; i < kWinBuckets; ++i) winBuckets[i] += other.winBuckets[i];
}

uint64_t StreamSeed(uint64_t seed, uint64_t index) {
    // Step index + 1 of SplitMix64's sequence from the seed: its state moves by one constant a
    // step.
    constexpr uint64_t kGamma = 0x9e3779b97f4a7c15ULL;
    uint64_t x = seed + index * kGamma;
    return SplitMix64(x);
}

SimulationResult RunSimulation(const MachineConfig& machine, const SimulationOptions& options,
                               const SimulationProgress& progress) {
    SimulationResult result;
    const int paylines = static_cast<int>(machine.lineInfo.size());
    result.lines = options.lines > 0 ? std::min(options.lines, paylines) : paylines;
    result.lineBet = machine.LineBet(options.betIndex);
    result.draw = options.draw;

    const std::vector<LineCells> lineNumbers = machine.LineNumbersOf(result.lines);
    const GameSpinner game{machine.pays, machine.Frequencies(), lineNumbers, machine.BonusIconID(),
                           result.lineBet};
    const TableSpinner table = TablesOf(machine, lineNumbers);

    const int threads = std::max(1, options.threads);
    const uint64_t chunks = (options.spins + kSimulationChunk - 1) / kSimulationChunk;
    std::vector<Tally> tallies(threads);
    std::atomic<uint64_t> nextChunk{0};
    std::atomic<uint64_t> done{0};
    std::mutex mutex;
    std::condition_variable finishedSignal;
    int finished = 0;

    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> workers;
    workers.reserve(threads);
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            for (uint64_t c; (c = nextChunk++) < chunks;) {
                const uint64_t spins =
                    std::min(kSimulationChunk, options.spins - c * kSimulationChunk);
                const uint64_t seed = StreamSeed(options.seed, c);
                tallies[t].Add(options.draw == SimulationDraw::Game ? game.Run(seed, spins)
                                                                    : table.Run(seed, spins));
                done += spins;
            }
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

    Tally total;
    for (const Tally& t : tallies) total.Add(t);
    result.counts = total.Counts(result.lineBet);
    return result;
}

}  // namespace slots
