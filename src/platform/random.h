#pragma once

#include <cstdint>

// SplitMix64: one step of the sequence through x, well mixed. Seeds the generator below and
// spreads one seed over independent streams.
inline uint64_t SplitMix64(uint64_t& x) {
    constexpr uint64_t kGamma = 0x9e3779b97f4a7c15ULL;
    constexpr uint64_t kMix1 = 0xbf58476d1ce4e5b9ULL;
    constexpr uint64_t kMix2 = 0x94d049bb133111ebULL;
    constexpr int kShift1 = 30;
    constexpr int kShift2 = 27;
    constexpr int kShift3 = 31;
    uint64_t z = (x += kGamma);
    z = (z ^ (z >> kShift1)) * kMix1;
    z = (z ^ (z >> kShift2)) * kMix2;
    return z ^ (z >> kShift3);
}

// One seedable generator (xoshiro256**). Integer ranges exclude the upper bound, float ranges
// include both ends. Inline, because simulations call it a few dozen times per spin.
class RandomGenerator {
  public:
    static constexpr uint64_t kDefaultSeed = 0x5eed;
    explicit RandomGenerator(uint64_t seed = kDefaultSeed) { SetSeed(seed); }

    void SetSeed(uint64_t seed);

    uint64_t Next() {
        constexpr uint64_t kScramble1 = 5;
        constexpr int kScrambleRotation = 7;
        constexpr uint64_t kScramble2 = 9;
        constexpr int kShift = 17;
        constexpr int kRotation = 45;
        const uint64_t result = Rotl(state_[1] * kScramble1, kScrambleRotation) * kScramble2;
        const uint64_t t = state_[1] << kShift;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = Rotl(state_[3], kRotation);
        return result;
    }

    // min <= result < max; returns min when the range is empty.
    int Range(int min, int max) {
        if (max <= min) return min;
        const auto span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
        return static_cast<int>(static_cast<int64_t>(min) + Below(span));
    }

    // min <= result <= max: min + (max - min) * UnitBits() / 2^24.
    float Range(float min, float max) {
        const auto bits = static_cast<float>(UnitBits());
        return min + (max - min) * (bits / static_cast<float>(kUnitSteps));
    }

    // The draw behind every float range: k in 0 .. 2^24, each equally likely, so that the upper
    // end itself can come out. Range(0f, 1f) is exactly k / 2^24.
    static constexpr uint32_t kUnitSteps = 1u << 24;
    uint32_t UnitBits() { return Below(kUnitSteps + 1); }

    // 0 <= result < bound, bound > 0, without modulo bias: Lemire's multiply-shift with
    // rejection of the biased low part. All inline, so that the state stays in registers.
    uint32_t Below(uint32_t bound) {
        uint64_t m = (Next() >> 32) * bound;
        if (static_cast<uint32_t>(m) < bound) [[unlikely]] {
            const uint32_t threshold = -bound % bound;
            while (static_cast<uint32_t>(m) < threshold) m = (Next() >> 32) * bound;
        }
        return static_cast<uint32_t>(m >> 32);
    }

  private:
    static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    uint64_t state_[4];
};

// The engine's one shared generator, seeded from the command line.
namespace Random {
RandomGenerator& Engine();
// A second generator for what only changes looks (decorations picking a colour), seeded with the
// same seed: a run stays reproducible and the looks never shift the game's own draws.
RandomGenerator& Looks();
inline void InitState(uint64_t seed) {
    Engine().SetSeed(seed);
    Looks().SetSeed(~seed);
}
inline int Range(int min, int max) {
    return Engine().Range(min, max);
}
inline float Range(float min, float max) {
    return Engine().Range(min, max);
}
inline float value() {
    return Engine().Range(0.0f, 1.0f);
}
}  // namespace Random
