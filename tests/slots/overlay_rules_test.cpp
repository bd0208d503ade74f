/*
 * Checks the helpers behind the slot overlay: a shuffle, timer text and a pay-table figure. The
 * shuffle is judged as a permutation by using each value as the next index, so the values must be
 * valid indexes into their own vector.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "platform/random.h"
#include "slots/overlay_rules.h"

namespace {

// Follows the permutation from index 0 and counts the steps until it comes back.
int CycleLength(const std::vector<float>& shuffled) {
    int steps = 0;
    size_t at = 0;
    do {
        at = static_cast<size_t>(shuffled[at]);
        ++steps;
    } while (at != 0);
    return steps;
}

TEST(OverlayRulesTest, TheShuffleMovesEveryValueAndMakesOneCycle) {
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        Random::InitState(seed);
        for (const size_t size : {2u, 3u, 4u, 9u}) {
            std::vector<float> values(size);
            std::iota(values.begin(), values.end(), 0.0f);
            slots::RandomArrangement(values);
            for (size_t k = 0; k < size; ++k) EXPECT_NE(values[k], static_cast<float>(k));
            // A shuffle of 4 made of two swaps would move each value yet return to 0 after 2
            // steps; asking for the full size rules that out.
            EXPECT_EQ(CycleLength(values), static_cast<int>(size)) << "seed " << seed;
        }
    }
}

TEST(OverlayRulesTest, ShufflingNothingOrOneValueLeavesItAlone) {
    std::vector<float> none;
    slots::RandomArrangement(none);
    std::vector<float> one = {7};
    slots::RandomArrangement(one);
    EXPECT_EQ(one, std::vector<float>{7});
}

TEST(OverlayRulesTest, TimerTextTruncatesMinutesAndSeconds) {
    struct Case {
        float timer;
        const char* text;
    };
    // 119.5 must give 1 minute 59, not round up to 02:00, and a timer just below zero shows no
    // minus sign.
    for (const Case c : {Case{120, "02:00"}, Case{119.5f, "01:59"}, Case{59.99f, "00:59"},
                         Case{-0.01f, "00:00"}, Case{300, "05:00"}, Case{0.99f, "00:00"}}) {
        EXPECT_EQ(slots::TimerText(c.timer), c.text) << c.timer;
    }
}

TEST(OverlayRulesTest, ThreeThousandOnThePayTableReadsFiveThousand) {
    // 1000 * 3 is the exception here; 800 * 3 stays the plain product.
    EXPECT_EQ(slots::PaytableValue(1000, 3), 5000);
    EXPECT_EQ(slots::PaytableValue(1000, 2), 2000);
    EXPECT_EQ(slots::PaytableValue(800, 3), 2400);
    EXPECT_EQ(slots::PaytableValue(10, 3), 30);
}

}  // namespace
