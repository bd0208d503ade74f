#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/wall_clock.h"

enum class DateTimeKind { Unspecified, Utc, Local };

// A date-time as 100 ns ticks since 0001-01-01 00:00:00 of its own clock: local wall time for
// Local, UTC for Utc. Its 64-bit binary form is what the profile stores as text.
struct DateTime {
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    // 9999-12-31 23:59:59.9999999
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

    int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;

    static DateTime Now();
    static DateTime UtcNow();
    static DateTime FromTimePoint(WallClock::TimePoint at, DateTimeKind kind);

    // Bits 0-61 ticks, bit 62 UTC, bit 63 local. A local value holds the UTC ticks of its moment,
    // so it reads back as the same moment in whatever zone decodes it.
    int64_t ToBinary() const;
    static DateTime FromBinary(int64_t binary);
    // The stored decimal text of ToBinary(); nothing else (no spaces, signs other than '-',
    // fractions, or ticks past the year 9999).
    static std::optional<DateTime> Parse(std::string_view decimal);

    // Unspecified values count as local, as local is what an unmarked value was written in.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;

    // Keeps the kind; rounds to whole ticks.
    DateTime AddSeconds(double seconds) const;
    // Seconds from this moment to the later one, compared in UTC so a daylight-saving change in
    // between does not count as an hour.
    double SecondsUntil(const DateTime& later) const;

    // The moment lies within what the wall clock can count (about the years 1678 to 2261).
    bool IsWithinWallClock() const;

    bool operator==(const DateTime&) const = default;
};
