#include "platform/date_time.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {
using Ticks = std::chrono::duration<int64_t, std::ratio<1, DateTime::kTicksPerSecond>>;

constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
constexpr uint64_t kTicksMask = (uint64_t{1} << 62) - 1;
constexpr uint64_t kUtcBit = uint64_t{1} << 62;
constexpr uint64_t kLocalBit = uint64_t{1} << 63;

int64_t Clamp(int64_t ticks) {
    return std::clamp<int64_t>(ticks, 0, DateTime::kMaxTicks);
}

int64_t UtcTicks(WallClock::TimePoint at) {
    return std::chrono::floor<Ticks>(at.time_since_epoch()).count() + kUnixEpochTicks;
}

// The span of UTC ticks the wall clock can represent.
constexpr int64_t kClockMinTicks =
    kUnixEpochTicks +
    std::chrono::duration_cast<Ticks>(std::chrono::system_clock::duration::min()).count() + 1;
constexpr int64_t kClockMaxTicks =
    kUnixEpochTicks +
    std::chrono::duration_cast<Ticks>(std::chrono::system_clock::duration::max()).count() - 1;

// The zone offset, in ticks, at the moment given by UTC ticks. Moments the clock cannot hold
// take the offset of the nearest one it can, rather than overflowing.
int64_t OffsetAtUtc(int64_t utcTicks) {
    const int64_t within = std::clamp(utcTicks, kClockMinTicks, kClockMaxTicks);
    const WallClock::TimePoint at(std::chrono::duration_cast<std::chrono::system_clock::duration>(
        Ticks(within - kUnixEpochTicks)));
    return WallClock::LocalUtcOffset(at) * DateTime::kTicksPerSecond;
}

int64_t LocalToUtc(int64_t localTicks) {
    // The offset depends on the moment, which is what we are looking for: guess with the offset
    // at the wall time read as UTC, then correct with the offset at the guess.
    const int64_t guess = localTicks - OffsetAtUtc(localTicks);
    return Clamp(localTicks - OffsetAtUtc(guess));
}

int64_t UtcToLocal(int64_t utcTicks) {
    return Clamp(utcTicks + OffsetAtUtc(utcTicks));
}
}  // namespace

DateTime DateTime::Now() {
    return FromTimePoint(WallClock::Now(), DateTimeKind::Local);
}

DateTime DateTime::UtcNow() {
    return FromTimePoint(WallClock::Now(), DateTimeKind::Utc);
}

DateTime DateTime::FromTimePoint(WallClock::TimePoint at, DateTimeKind kind) {
    const int64_t utc = Clamp(UtcTicks(at));
    if (kind == DateTimeKind::Utc) return {utc, kind};
    return {UtcToLocal(utc), kind};
}

int64_t DateTime::ToBinary() const {
    switch (kind) {
        case DateTimeKind::Local:
            return static_cast<int64_t>(static_cast<uint64_t>(LocalToUtc(ticks)) | kLocalBit);
        case DateTimeKind::Utc:
            return static_cast<int64_t>(static_cast<uint64_t>(ticks) | kUtcBit);
        case DateTimeKind::Unspecified:
            break;
    }
    return ticks;
}

DateTime DateTime::FromBinary(int64_t binary) {
    const auto bits = static_cast<uint64_t>(binary);
    const auto ticks = static_cast<int64_t>(bits & kTicksMask);
    // Both kind bits set is a local time in a repeated daylight-saving hour: still local.
    if ((bits & kLocalBit) != 0) return {UtcToLocal(ticks), DateTimeKind::Local};
    if ((bits & kUtcBit) != 0) return {ticks, DateTimeKind::Utc};
    return {ticks, DateTimeKind::Unspecified};
}

std::optional<DateTime> DateTime::Parse(std::string_view decimal) {
    int64_t binary = 0;
    const char* end = decimal.data() + decimal.size();
    const auto [stop, error] = std::from_chars(decimal.data(), end, binary);
    if (decimal.empty() || error != std::errc() || stop != end) return std::nullopt;
    if (static_cast<int64_t>(static_cast<uint64_t>(binary) & kTicksMask) > kMaxTicks) {
        return std::nullopt;
    }
    return FromBinary(binary);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind == DateTimeKind::Utc) return *this;
    return {LocalToUtc(ticks), DateTimeKind::Utc};
}

DateTime DateTime::ToLocalTime() const {
    if (kind != DateTimeKind::Utc) return {ticks, DateTimeKind::Local};
    return {UtcToLocal(ticks), DateTimeKind::Local};
}

DateTime DateTime::AddSeconds(double seconds) const {
    // Bounded first so that a huge or infinite step saturates instead of overflowing.
    if (std::isnan(seconds)) return *this;
    const double limit = static_cast<double>(kMaxTicks);
    const double step = std::round(seconds * static_cast<double>(kTicksPerSecond));
    const double delta = std::clamp(step, -limit, limit);
    return {Clamp(ticks + static_cast<int64_t>(delta)), kind};
}

bool DateTime::IsWithinWallClock() const {
    const int64_t utc = ToUniversalTime().ticks;
    return utc >= kClockMinTicks && utc <= kClockMaxTicks;
}

double DateTime::SecondsUntil(const DateTime& later) const {
    const int64_t difference = later.ToUniversalTime().ticks - ToUniversalTime().ticks;
    return static_cast<double>(difference) / static_cast<double>(kTicksPerSecond);
}
