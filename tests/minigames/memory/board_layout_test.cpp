/*
 * Checks where the memory board puts its cards, three to a row, for 18 cards and for smaller and
 * larger boards.
 */
#include "minigames/memory/board_layout.h"

#include <gtest/gtest.h>

namespace {

TEST(BoardLayoutTest, SixKindsLieInSixRowsOfThreeRowsApart) {
    constexpr int kCards = 18;
    ASSERT_EQ(memory::Rows(kCards), 6);
    for (int index = 0; index < kCards; ++index) {
        SCOPED_TRACE(index);
        const Vector3 at = memory::CardPosition(index, kCards);
        const int row = index / 3;
        EXPECT_NEAR(at.z, 1.17f * static_cast<float>(row) - 3.03f, 1e-5f);
        EXPECT_EQ(at.y, 0);
        constexpr float kColumns[] = {-1.18f, -0.01f, 1.16f};
        EXPECT_NEAR(at.x, kColumns[index % 3], 1e-5f);
    }
}

// The first row lies at -0.03 - 0.5 * rows: 1 row gives -0.53, 2 give -1.03 and 9 give -4.53. Four
// cards need 2 rows, as a part-filled row counts whole.
TEST(BoardLayoutTest, TheFirstRowMovesOutByHalfARowPerRow) {
    struct Case {
        int cards, rows;
        float firstZ;
    };
    for (const Case c : {Case{3, 1, -0.53f}, Case{4, 2, -1.03f}, Case{27, 9, -4.53f}}) {
        SCOPED_TRACE(c.cards);
        EXPECT_EQ(memory::Rows(c.cards), c.rows);
        EXPECT_NEAR(memory::CardPosition(0, c.cards).z, c.firstZ, 1e-5f);
        EXPECT_NEAR(memory::CardPosition(c.cards - 1, c.cards).z,
                    c.firstZ + 1.17f * static_cast<float>(c.rows - 1), 1e-5f);
    }
}

}  // namespace
