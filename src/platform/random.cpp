#include "platform/random.h"

namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
}  // namespace

void RandomGenerator::SetSeed(uint64_t seed) {
    for (auto& s : state_) s = SplitMix(seed);
}

RandomGenerator& Random::Engine() {
    static RandomGenerator engine;
    return engine;
}

RandomGenerator& Random::Looks() {
    static RandomGenerator looks(~uint64_t{0x5eed});
    return looks;
}
