/*
 * Expands one seed into the four state words and holds the two shared generators, each built on
 * first use.
 */
#include "platform/random.h"

void RandomGenerator::SetSeed(uint64_t seed) {
    for (auto& s : state_) s = SplitMix64(seed);
}

RandomGenerator& Random::Engine() {
    static RandomGenerator engine;
    return engine;
}

RandomGenerator& Random::Looks() {
    static RandomGenerator looks(~RandomGenerator::kDefaultSeed);
    return looks;
}
