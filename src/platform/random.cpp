#include "platform/random.h"

namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
}  // namespace

void RandomGenerator::SetSeed(uint64_t seed) {
    for (auto& s : state_) s = SplitMix(seed);
}

uint64_t RandomGenerator::Next() {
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

uint32_t RandomGenerator::Below(uint32_t bound) {
    // Lemire's multiply-shift with rejection of the biased low part.
    uint64_t m = (Next() >> 32) * bound;
    auto low = static_cast<uint32_t>(m);
    if (low < bound) {
        const uint32_t threshold = -bound % bound;
        while (low < threshold) {
            m = (Next() >> 32) * bound;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<uint32_t>(m >> 32);
}

int RandomGenerator::Range(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(static_cast<int64_t>(min) + Below(span));
}

float RandomGenerator::Range(float min, float max) {
    // 24 random bits over [0, 2^24] inclusive so that max itself can come out.
    const auto bits = static_cast<float>(Below((1u << 24) + 1));
    return min + (max - min) * (bits / static_cast<float>(1u << 24));
}

RandomGenerator& Random::Engine() {
    static RandomGenerator engine;
    return engine;
}
