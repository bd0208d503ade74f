#pragma once

#include <cstdint>

// One seedable generator (xoshiro256**). Integer ranges exclude the upper bound, float ranges
// include both ends. Cheap enough to call per cell in simulations.
class RandomGenerator {
  public:
    explicit RandomGenerator(uint64_t seed = 0x5eed) { SetSeed(seed); }

    void SetSeed(uint64_t seed);
    uint64_t Next();

    // min <= result < max; returns min when the range is empty.
    int Range(int min, int max);
    // min <= result <= max.
    float Range(float min, float max);
    // 0 <= result < bound, bound > 0, without modulo bias.
    uint32_t Below(uint32_t bound);

  private:
    uint64_t state_[4];
};

// The engine's one shared generator, seeded from the command line.
namespace Random {
RandomGenerator& Engine();
inline void InitState(uint64_t seed) {
    Engine().SetSeed(seed);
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
