/*
 * Checks the wheel's rules as plain functions, with no scene or engine loop: the angle a spin runs
 * to, the choice of controls, the texts and the time stamps. Most tests run a table of inputs and
 * expected results, with a trace that names the failing row. The expected texts include their
 * leading spaces, which are part of the result.
 */
#include "minigames/wheel/wheel_rules.h"

#include <gtest/gtest.h>

using namespace Rotafex;
using namespace Rotafex::WheelRules;
using namespace std::chrono_literals;

TEST(WheelRulesTest, TheTargetCountsWholeTurnsThenTheSlice) {
    struct Case {
        int randomTime, speed, slice;
        float expected;
    };
    // The target is randomTime * speed * 360 plus slice * 22.5, where 22.5 degrees is one of 16
    // slices. For {2, 2, 3} that is 1440 + 67.5 = 1507.5. A speed of 0 leaves just the slice's own
    // angle.
    const Case cases[] = {
        {1, 2, 0, 720},
        {1, 2, 15, 720 + 15 * 22.5f},
        {2, 2, 3, 1440 + 3 * 22.5f},
        {2, 1, 7, 720 + 7 * 22.5f},
        {1, 0, 9, 9 * 22.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.randomTime << " x " << c.speed << ", slice " << c.slice);
        EXPECT_FLOAT_EQ(SpinTarget(c.randomTime, c.speed, c.slice, 22.5f), c.expected);
    }
}

TEST(WheelRulesTest, AnglesReadBackWithinOneTurn) {
    // Whole turns drop out: 787.5 - 720 = 67.5, and -22.5 + 360 = 337.5. A full turn reads as 0,
    // not 360.
    EXPECT_FLOAT_EQ(ReportedAngle(787.5f), 67.5f);
    EXPECT_FLOAT_EQ(ReportedAngle(-22.5f), 337.5f);
    EXPECT_FLOAT_EQ(ReportedAngle(360), 0);
    EXPECT_EQ(ClampSlice(16, 16), 15);
    EXPECT_EQ(ClampSlice(-1, 16), 0);
    // With no slices the result is still 0, so it does not prove that such a slice exists.
    EXPECT_EQ(ClampSlice(3, 0), 0);
}

TEST(WheelRulesTest, TurnTypesAndTheirControls) {
    struct Case {
        bool freeTurn, paidTurn;
        TurnType type;
        // The values stand in the order paidButton, countdown, freeButton, costLabel.
        Controls controls;
    };
    const Case cases[] = {
        {false, false, TurnType::FreeOnly, {false, false, true, false}},
        {true, false, TurnType::FreeOnly, {false, false, true, false}},
        {false, true, TurnType::PaidOnly, {true, false, false, true}},
        {true, true, TurnType::Both, {true, true, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "free " << c.freeTurn << ", paid " << c.paidTurn);
        const TurnType type = TurnTypeFor(c.freeTurn, c.paidTurn);
        EXPECT_EQ(type, c.type);
        const Controls controls = ControlsFor(type);
        EXPECT_EQ(controls.paidButton, c.controls.paidButton);
        EXPECT_EQ(controls.countdown, c.controls.countdown);
        EXPECT_EQ(controls.freeButton, c.controls.freeButton);
        EXPECT_EQ(controls.costLabel, c.controls.costLabel);
    }
}

TEST(WheelRulesTest, CoinChangeAndResultTexts) {
    EXPECT_EQ(CoinChangeText(500), "+ 500");
    EXPECT_EQ(CoinChangeText(-300), " -300");
    // Zero is written like a negative change, with a leading space and no plus sign.
    EXPECT_EQ(CoinChangeText(0), " 0");
    EXPECT_EQ(CollectText(500), " 500 COINS");
    EXPECT_EQ(CollectText(-300), " -300 COINS");
    // The noun follows the quantity, plural for 3 and singular for 1, and Time prizes are counted
    // in minutes.
    EXPECT_EQ(PrizeText({nullptr, 3, RewardType::Shield}), " 3 SHIELDS");
    EXPECT_EQ(PrizeText({nullptr, 1, RewardType::Magnet}), " 1 MAGNET");
    EXPECT_EQ(PrizeText({nullptr, 30, RewardType::Time}), " 30 MINUTES");
}

TEST(WheelRulesTest, TheCountdownShowsHoursMinutesAndSecondsOnly) {
    struct Case {
        TimeSpan remaining;
        const char* expected;
    };
    // Hours have no leading zero, while minutes and seconds take two digits. A remainder of 26
    // hours shows as 2, because the full day is dropped.
    const Case cases[] = {
        {5min + 3s, "Next Free Spin: 0:05:03"},
        {30min, "Next Free Spin: 0:30:00"},
        // Fractions of a second are cut, not rounded.
        {5min + 3s + 999ms, "Next Free Spin: 0:05:03"},
        // Days are not shown.
        {24h + 2h + 3min + 4s, "Next Free Spin: 2:03:04"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(CountdownText(c.remaining), c.expected);
    }
}

TEST(WheelRulesTest, StampsRoundTripAndUnreadableOnesAreLongPast) {
    const DateTime stamp = DateTime::Now();
    const DateTime back = ParseStamp(StampText(stamp));
    // Both sides are compared in universal time, so the check does not depend on the kind of time
    // ParseStamp() returns. The ticks must match exactly.
    EXPECT_EQ(back.ToUniversalTime().ticks, stamp.ToUniversalTime().ticks);
    // Even a leading space makes a number unreadable. Zero ticks is the earliest time there is, so
    // anything measured from such a stamp is long over.
    for (const char* text : {"", "12/23/2026 10:00:00", "abc", " 123"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ParseStamp(text).ticks, 0);
    }
}
