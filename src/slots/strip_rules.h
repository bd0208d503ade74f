#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/random.h"
#include "slots/slot_enums.h"

// Reel strips: which symbol a cell shows, whether a reel rests on a blank, where cells and reels
// stand. The component and the simulation draw through the same functions.
namespace slots {

inline constexpr int kNumReels = 3;
inline constexpr int kRowsPerReel = 3;
inline constexpr int kFaceCells = kNumReels * kRowsPerReel;

// Where the reels stand (world units), as the machine sets them at its creation: the face's
// middle row at kReelOffsetY, the reels kReelSpace apart around kReelOffset, a blank stop
// lowering a reel by kBlankOffset. The cabinet's reel bands stand behind the same places.
inline constexpr float kReelOffsetY = -1.1f;
inline constexpr float kReelOffset = 0.15f;
inline constexpr float kReelSpace = 0.4f;
inline constexpr int kBlankOffset = 1;

// 1 / (frequency + 1) as the float the draw compares against.
inline constexpr std::array<float, 4> kAcceptance = {1.0f / 1, 1.0f / 2, 1.0f / 3, 1.0f / 4};

// u = Range(0f, 1f) is k / 2^24 exactly, so u < threshold holds for the ceil(threshold * 2^24)
// smallest k: the draw tests k against this and skips the float arithmetic.
inline constexpr std::array<uint32_t, 4> kAcceptanceBits = [] {
    std::array<uint32_t, 4> bits{};
    for (size_t f = 0; f < bits.size(); ++f) {
        const double scaled = static_cast<double>(kAcceptance[f]) * RandomGenerator::kUnitSteps;
        bits[f] = static_cast<uint32_t>(scaled);
        if (bits[f] < scaled) ++bits[f];
    }
    return bits;
}();

inline uint32_t AcceptanceBits(Frequency frequency) {
    return kAcceptanceBits[static_cast<int>(frequency)];
}

// Rejection draw over entries 0 .. count - 2 (the last entry is never drawn). frequencyOf(g)
// returns the Frequency of entry g, read at the moment of drawing. An empty table yields 0
// without drawing.
template <class FrequencyOf>
int DrawSymbol(RandomGenerator& rng, int count, FrequencyOf&& frequencyOf) {
    if (count <= 0) return 0;
    for (;;) {
        const int g = rng.Range(0, count - 1);
        // u = Range(0f, 1f), compared as its integer steps.
        const uint32_t u = rng.UnitBits();
        if (u < AcceptanceBits(frequencyOf(g))) return g;
    }
}

inline int DrawSymbol(RandomGenerator& rng, std::span<const Frequency> frequencies) {
    return DrawSymbol(rng, static_cast<int>(frequencies.size()),
                      [frequencies](int g) { return frequencies[g]; });
}

// The fifty-times wild lives on the last reel only.
inline int ReelSymbol(int drawn, int reel) {
    return (drawn == kFiftyWildID && reel < 2) ? kFiftyWildStandInID : drawn;
}

template <class FrequencyOf>
int DrawCell(RandomGenerator& rng, int reel, int count, FrequencyOf&& frequencyOf) {
    return ReelSymbol(DrawSymbol(rng, count, frequencyOf), reel);
}

inline int DrawCell(RandomGenerator& rng, int reel, std::span<const Frequency> frequencies) {
    return ReelSymbol(DrawSymbol(rng, frequencies), reel);
}

// blankReel value of one reel: 0.5 when it rests on the gap below its symbols, else 0.
inline float DrawBlankStop(RandomGenerator& rng) {
    return rng.Range(0.0f, 9.99f) > 5.0f ? 0.5f : 0.0f;
}

// The cell draw of `reel` in integers: entry s counts the (entry, u) pairs of one try that end in
// symbol s. Every pair of a try is equally likely and a rejected try starts afresh, so a cell
// shows s with probability weight[s] / (sum of the weights). An empty table shows 0.
std::vector<uint64_t> CellWeights(std::span<const Frequency> frequencies, int reel);

// How many of the 2^24 + 1 equally likely steps behind Range(0f, 9.99f) make DrawBlankStop rest
// the reel on the blank.
uint32_t BlankStopSteps();

int StripLength(int reel, int iconsPerReel, int iconsPerReelDifference);

// World height of the reel holder at rest (targetPosition): the strip's last three cells then
// face the window around reelOffsetY, lowered by the blank stop.
float RestHeight(int stripLength, float cellHeight, float reelOffsetY, float blankReel,
                 int blankOffset);

// World x of every cell of reel r.
float CellX(int reel, float cellWidth, float reelOffset, float reelSpace);

// Strip index of face row k (0 Top, 1 Middle, 2 Bottom).
inline int FaceCellIndex(int stripLength, int row) {
    return stripLength - 1 - row;
}

}  // namespace slots
