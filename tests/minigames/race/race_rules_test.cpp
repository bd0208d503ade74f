/*
 * Calls the race rules directly, without a scene. Endings, payouts, stakes and board text are
 * compared with exact values, while the background fit is judged by properties that must hold for
 * a sprite of whatever shape.
 */
#include "minigames/race/race_rules.h"

#include <gtest/gtest.h>

namespace {

TEST(RaceRulesTest, OrdinalSuffixes) {
    struct Case {
        int num;
        const char* suffix;
    };
    // 11, 12, 13, 111 and 112 take "th" in spite of their last digit, so the last two digits have
    // to be considered first; 21 and 101 return to "st". The largest int ends in 47 and takes
    // "th".
    const Case cases[] = {{1, "st"},  {2, "nd"},         {3, "rd"},   {4, "th"},   {5, "th"},
                          {6, "th"},  {11, "th"},        {12, "th"},  {13, "th"},  {21, "st"},
                          {22, "nd"}, {23, "rd"},        {101, "st"}, {111, "th"}, {112, "th"},
                          {0, "th"},  {2147483647, "th"}};
    for (const Case& c : cases) EXPECT_EQ(race::OrdinalSuffix(c.num), c.suffix) << c.num;
}

TEST(RaceRulesTest, WhatEachPlacePays) {
    struct Case {
        int place;
        int multiplier, inBetGame;
    };
    // The flag matters only from fourth place down, where the multiplier is 1 without it and 0
    // with it.
    const Case cases[] = {{1, 10, 10}, {2, 5, 5}, {3, 2, 2}, {4, 1, 0}, {5, 1, 0}, {6, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        EXPECT_EQ(race::Multiplier(c.place, false), c.multiplier);
        EXPECT_EQ(race::Multiplier(c.place, true), c.inBetGame);
    }
    // Without the flag the stake is 1000 whatever the 300 passed in; with it the 300 is used.
    EXPECT_EQ(race::Stake(false, 300), 1000);
    EXPECT_EQ(race::Stake(true, 300), 300);
}

TEST(RaceRulesTest, BoardLinesMarkTheBackedHorseInLime) {
    EXPECT_EQ(race::BoardLine(2, "Tidewater", false), "2nd Tidewater");
    EXPECT_EQ(race::BoardLine(1, "Golden Mile", true), "<color=lime>1st Golden Mile</color>");
    EXPECT_EQ(race::PayoutLine(5000), "5000 COINS ");
    EXPECT_EQ(race::PayoutLine(0), "0 COINS ");
}

TEST(RaceRulesTest, TheBackgroundFillsTheViewFromItsLeftEdge) {
    struct Case {
        const char* name;
        Vector2 sprite;
    };
    const float S = 5;
    const float W = 600;
    const float H = 1000;
    // S is half the view's height, so the view is 10 high and 10 * 600 / 1000 = 6 wide.
    const float viewWidth = 2 * S * W / H;
    const float viewHeight = 2 * S;
    const Vector3 camera{7, 2, -10};
    for (const Case c : {Case{"the view's shape", {6, 10}}, Case{"narrow", {2, 10}},
                         Case{"wide and low", {20, 4}}, Case{"small", {1, 1}}}) {
        SCOPED_TRACE(c.name);
        const auto fit = race::FitBackground(c.sprite, S, {W, H}, camera);
        const float width = c.sprite.x * fit.scale;
        const float height = c.sprite.y * fit.scale;
        EXPECT_GE(width, viewWidth - 1e-4f);
        EXPECT_GE(height, viewHeight - 1e-4f);
        // Covering the view is not enough, since a huge scale would do that too; one side must
        // match exactly. The narrow 2 by 10 sprite needs scale 3 and becomes 6 by 30, and the 20
        // by 4 one needs 2.5 and becomes 50 by 10.
        EXPECT_TRUE(std::fabs(width - viewWidth) < 1e-4f || std::fabs(height - viewHeight) < 1e-4f);
        EXPECT_NEAR(fit.position.x - width / 2, camera.x - viewWidth / 2, 1e-4f);
        EXPECT_EQ(fit.position.y, camera.y);
        EXPECT_EQ(fit.position.z, camera.z);
    }
}

}  // namespace
