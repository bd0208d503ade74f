#include "profile/bonus_rotation.h"

#include <gtest/gtest.h>

namespace {

TEST(BonusRotation, WrapsFromTheHorseRaceToThePickBonus) {
    struct Case {
        int stored, next;
    };
    // Values outside the rotation start it again rather than leaving every bonus empty.
    for (const Case c : {Case{1, 2}, Case{2, 3}, Case{4, 5}, Case{5, 1}, Case{0, 1}, Case{9, 1}}) {
        EXPECT_EQ(BonusRotation::Next(c.stored), c.next) << c.stored;
    }
}

}  // namespace
