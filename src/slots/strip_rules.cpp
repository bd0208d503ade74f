/*
 * Turns the strip rules into exact draw weights and world positions. The weights count equally
 * likely steps of the random generator, so chances can be worked out in integers without drawing;
 * the positions follow from strip length and cell size alone.
 */
#include "slots/strip_rules.h"

#include <algorithm>

namespace slots {

std::vector<uint64_t> CellWeights(std::span<const Frequency> frequencies, int reel) {
    const int count = static_cast<int>(frequencies.size());
    if (count == 0) return {1};
    std::vector<uint64_t> weights(count, 0);
    // Range(0, count - 1) draws entries 0 .. count - 2; a table of one entry always draws 0.
    const int drawable = std::max(1, count - 1);
    // On reels 0 and 1 the weight of entry 7 goes to entry 8. Entry 7 is drawable only from nine
    // entries up, so that index exists.
    for (int g = 0; g < drawable; ++g)
        weights[ReelSymbol(g, reel)] += AcceptanceBits(frequencies[g]);
    return weights;
}

uint32_t BlankStopSteps() {
    // Same arithmetic as RandomGenerator::Range(0f, 9.99f); monotonic in the step, so bisect for
    // the first step above 5.0.
    auto blank = [](uint32_t k) {
        return 0.0f + (9.99f - 0.0f) * (static_cast<float>(k) /
                                        static_cast<float>(RandomGenerator::kUnitSteps)) >
               5.0f;
    };
    uint32_t lo = 0;
    uint32_t hi = RandomGenerator::kUnitSteps;
    // Step hi always counts as blank, beginning with the top step, which gives 9.99.
    while (lo < hi) {
        const uint32_t mid = lo + (hi - lo) / 2;
        if (blank(mid)) {
            hi = mid;
        } else {
            lo = mid + 1;
        }
    }
    return RandomGenerator::kUnitSteps + 1 - lo;
}

int StripLength(int reel, int iconsPerReel, int iconsPerReelDifference) {
    return reel * iconsPerReelDifference + iconsPerReel;
}

float RestHeight(int stripLength, float cellHeight, float reelOffsetY, float blankReel,
                 int blankOffset) {
    // With 30 cells of height 1 and an offset of -1.1 this gives -29.1, or -30.1 on a blank stop
    // of 0.5 and offset 1.
    return static_cast<float>(2 - stripLength) * cellHeight + reelOffsetY -
           2.0f * blankReel * static_cast<float>(blankOffset);
}

float CellX(int reel, float cellWidth, float reelOffset, float reelSpace) {
    return reelOffset + static_cast<float>(reel + 1) * (cellWidth + reelSpace) - 2.5f * cellWidth;
}

}  // namespace slots
