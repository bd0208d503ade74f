#include "platform/date_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {
using namespace std::chrono;

constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
constexpr int64_t kHour = 3600 * DateTime::kTicksPerSecond;

// Ticks of a wall time, counted like DateTime does.
int64_t Ticks(year_month_day date, int hour, int minute = 0) {
    const auto since = sys_days(date).time_since_epoch() + hours(hour) + minutes(minute);
    return duration_cast<seconds>(since).count() * DateTime::kTicksPerSecond + kUnixEpochTicks;
}

// 2026-12-23 10:00:00
constexpr int64_t kWorkedTicks = 639'336'168'000'000'000;

class DateTimeTest : public testing::Test {
  protected:
    void SetUp() override {
        const char* old = std::getenv("TZ");
        hadZone_ = old != nullptr;
        if (hadZone_) oldZone_ = old;
    }
    void TearDown() override {
        if (hadZone_) {
            setenv("TZ", oldZone_.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
        WallClock::SetOffset(0);
    }
    static void UseZone(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }

  private:
    bool hadZone_ = false;
    std::string oldZone_;
};

TEST_F(DateTimeTest, WorkedTicksAreTheWallTimeCount) {
    EXPECT_EQ(Ticks(year(2026) / 12 / 23, 10), kWorkedTicks);
}

TEST_F(DateTimeTest, EncodesTheWorkedValues) {
    struct Case {
        const char* zone;
        DateTimeKind kind;
        int64_t binary;
    };
    const Case cases[] = {
        {"UTC0", DateTimeKind::Local, -8584035868854775808},
        {"CET-1", DateTimeKind::Local, -8584035904854775808},
        {"UTC0", DateTimeKind::Utc, 5251022186427387904},
        {"CET-1", DateTimeKind::Utc, 5251022186427387904},
        {"UTC0", DateTimeKind::Unspecified, kWorkedTicks},
        {"CET-1", DateTimeKind::Unspecified, kWorkedTicks},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " kind " + std::to_string(static_cast<int>(c.kind)));
        UseZone(c.zone);
        const DateTime value{kWorkedTicks, c.kind};
        EXPECT_EQ(value.ToBinary(), c.binary);
        EXPECT_EQ(DateTime::Parse(std::to_string(c.binary)), value);
    }
}

TEST_F(DateTimeTest, LocalValueDecodesAsTheSameMomentInAnotherZone) {
    UseZone("CET-1");
    const int64_t stored = DateTime{kWorkedTicks, DateTimeKind::Local}.ToBinary();
    UseZone("UTC0");
    const DateTime decoded = DateTime::FromBinary(stored);
    EXPECT_EQ(decoded.kind, DateTimeKind::Local);
    EXPECT_EQ(decoded.ticks, kWorkedTicks - kHour);
}

TEST_F(DateTimeTest, RoundTripsEveryKindAcrossTheYear) {
    const char* zones[] = {"UTC0", "CET-1", "CET-1CEST,M3.5.0,M10.5.0/3", "EST5EDT,M3.2.0,M11.1.0"};
    const int64_t moments[] = {Ticks(year(2026) / 1 / 15, 8, 30), Ticks(year(2026) / 7 / 1, 23, 59),
                               Ticks(year(1970) / 1 / 1, 0), Ticks(year(2100) / 12 / 31, 12)};
    for (const char* zone : zones) {
        UseZone(zone);
        for (const int64_t ticks : moments) {
            for (const auto kind :
                 {DateTimeKind::Local, DateTimeKind::Utc, DateTimeKind::Unspecified}) {
                const DateTime value{ticks, kind};
                SCOPED_TRACE(std::string(zone) + " " + std::to_string(ticks));
                EXPECT_EQ(DateTime::FromBinary(value.ToBinary()), value);
            }
        }
    }
}

TEST_F(DateTimeTest, ParseRejectsAnythingButTheDecimalForm) {
    const char* bad[] = {"", "abc", "12.5", " 12", "12 ", "+12", "0x10", "1e9", "--1",
                         "99999999999999999999",
                         // ticks past 9999-12-31
                         "3155378976000000000"};
    for (const char* text : bad) EXPECT_FALSE(DateTime::Parse(text)) << "'" << text << "'";
    EXPECT_EQ(DateTime::Parse("0"), (DateTime{0, DateTimeKind::Unspecified}));
}

TEST_F(DateTimeTest, SecondsUntilComparesMomentsNotWallTimes) {
    UseZone("CET-1CEST,M3.5.0,M10.5.0/3");
    // Clocks jump from 02:00 to 03:00 on 2026-03-29: one real hour between 01:30 and 03:30.
    const DateTime before{Ticks(year(2026) / 3 / 29, 1, 30), DateTimeKind::Local};
    const DateTime after{Ticks(year(2026) / 3 / 29, 3, 30), DateTimeKind::Local};
    EXPECT_DOUBLE_EQ(before.SecondsUntil(after), 3600.0);
    EXPECT_DOUBLE_EQ(after.SecondsUntil(before), -3600.0);
    // A local and a UTC value of the same moment.
    EXPECT_DOUBLE_EQ(before.SecondsUntil(before.ToUniversalTime()), 0.0);
}

TEST_F(DateTimeTest, TheFirstAndLastDaysConvertBetweenZones) {
    // Beyond the system clock's years 1677 to 2262; an unreadable stamp reads as the first day.
    UseZone("CET-1");
    EXPECT_EQ((DateTime{0, DateTimeKind::Local}).ToUniversalTime().ticks, 0);
    EXPECT_EQ((DateTime{0, DateTimeKind::Utc}).ToLocalTime().ticks, kHour);
    EXPECT_EQ((DateTime{DateTime::kMaxTicks, DateTimeKind::Utc}).ToLocalTime().ticks,
              DateTime::kMaxTicks);
    EXPECT_EQ((DateTime{DateTime::kMaxTicks, DateTimeKind::Local}).ToUniversalTime().ticks,
              DateTime::kMaxTicks - kHour);
}

TEST_F(DateTimeTest, AddSecondsKeepsTheKindAndSaturates) {
    const DateTime start{kWorkedTicks, DateTimeKind::Local};
    const DateTime later = start.AddSeconds(10800.5);
    EXPECT_EQ(later.kind, DateTimeKind::Local);
    EXPECT_EQ(later.ticks, kWorkedTicks + 108'005'000'000);
    EXPECT_EQ(start.AddSeconds(1e30).ticks, DateTime::kMaxTicks);
    EXPECT_EQ(start.AddSeconds(-1e30).ticks, 0);
}

TEST_F(DateTimeTest, NowFollowsTheShiftedWallClock) {
    UseZone("CET-1");
    const int64_t system = DateTime::FromTimePoint(system_clock::now(), DateTimeKind::Utc).ticks;
    WallClock::SetOffset(86400.0);
    const DateTime utc = DateTime::UtcNow();
    const DateTime local = DateTime::Now();
    EXPECT_EQ(utc.kind, DateTimeKind::Utc);
    EXPECT_EQ(local.kind, DateTimeKind::Local);
    // A day ahead, give or take the few moments the test itself takes.
    EXPECT_NEAR(static_cast<double>(utc.ticks - system) / DateTime::kTicksPerSecond, 86400.0, 5.0);
    EXPECT_NEAR(static_cast<double>(local.ticks - utc.ticks) / DateTime::kTicksPerSecond, 3600.0,
                5.0);
}
}  // namespace
