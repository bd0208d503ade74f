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

long WallClock::LocalUtcOffset(TimePoint at) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(at);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) return 0;
    return local.tm_gmtoff;
}
