#pragma once

#include <cstdint>

// One seedable generator (xoshiro256**). Integer ranges exclude the upper bound, float ranges
// include both ends. Inline, because simulations call it a few dozen times per spin.
class RandomGenerator {
  public:
    explicit RandomGenerator(uint64_t seed = 0x5eed) { SetSeed(seed); }

    void SetSeed(uint64_t seed);

    uint64_t Next() {
        const uint64_t result = Rotl(state_[1] * 5, 7) * 9;
        const uint64_t t = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = Rotl(state_[3], 45);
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
