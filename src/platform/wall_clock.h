#pragma once

#include <chrono>
#include <utility>

// The one wall-clock read for dates (the free bonus, time stamps). Everything else runs on the
// game clock. The offset lets a run pretend it is hours or days later (--clock-offset).
namespace WallClock {
using TimePoint = std::chrono::system_clock::time_point;

// The system clock shifted by the offset.
TimePoint Now();
void SetOffset(double seconds);
// The offsets, in seconds, that keep the shifted clock within what the clock can represent (its
// time points are nanoseconds from 1970 in 64 bits: 1677 to 2262), a year from either end.
std::pair<double, double> OffsetRange();

// Seconds east of UTC of the local time zone at that instant (honours TZ after tzset()).
long LocalUtcOffset(TimePoint at);
}  // namespace WallClock
