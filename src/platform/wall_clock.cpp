#include "platform/wall_clock.h"

#include <atomic>
#include <ctime>

namespace {
// Atomic because log time stamps may be taken off the main thread.
std::atomic<std::chrono::system_clock::duration::rep> offsetTicks{0};
}  // namespace

WallClock::TimePoint WallClock::Now() {
    return std::chrono::system_clock::now() +
           std::chrono::system_clock::duration(offsetTicks.load());
}

void WallClock::SetOffset(double seconds) {
    const std::chrono::duration<double> offset(seconds);
    offsetTicks.store(std::chrono::round<std::chrono::system_clock::duration>(offset).count());
}

std::pair<double, double> WallClock::OffsetRange() {
    using Seconds = std::chrono::duration<double>;
    const double now = Seconds(std::chrono::system_clock::now().time_since_epoch()).count();
    // A year's margin, so that a run shifted to the edge does not step past it.
    const double margin = Seconds(std::chrono::years(1)).count();
    const double first = Seconds(TimePoint::min().time_since_epoch()).count() + margin;
    const double last = Seconds(TimePoint::max().time_since_epoch()).count() - margin;
    return {first - now, last - now};
}

long WallClock::LocalUtcOffset(TimePoint at) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(at);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) return 0;
    return local.tm_gmtoff;
}
