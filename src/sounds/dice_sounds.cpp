#include "sounds/instruments.h"
#include "sounds/sound_designs.h"

using Synth::Buffer;

namespace {
// One hard little cube striking wood: a bright knock over a short hollow body.
Buffer Clack(float hz, uint32_t seed) {
    Buffer out = Instruments::Click(hz, 0.035f);
    Buffer body = Synth::Noise(0.06f, seed);
    Synth::HighPass(body, 1500);
    Synth::LowPass(body, 6000);
    Synth::Decay(body, 0.008f);
    Synth::Mix(out, body, 0, 0.9f);
    Synth::Mix(out, Instruments::Thump(hz / 6, 0.05f), 0, 0.35f);
    return out;
}
}  // namespace

// Dice shaken in a cupped hand and let go: a dozen uneven clacks, closing up and thinning out.
Buffer SoundDesigns::DiceThrow() {
    constexpr float kAt[] = {0, 0.05f, 0.09f, 0.16f, 0.2f, 0.27f, 0.3f, 0.38f, 0.43f, 0.5f};
    constexpr float kHz[] = {2400, 3100, 2700, 3500, 2500, 3300, 2900, 3600, 2600, 3200};
    Buffer out;
    for (int i = 0; i < 10; ++i) {
        const float gain = 0.5f + 0.5f * static_cast<float>(i % 3) / 2;
        Synth::Mix(out, Clack(kHz[i], static_cast<uint32_t>(40 + i)), kAt[i], gain);
    }
    return out;
}

// A die knocking against the rim or the other die.
Buffer SoundDesigns::DiceHit() {
    Buffer out = Clack(2800, 61);
    Synth::Mix(out, Clack(3400, 62), 0.012f, 0.4f);
    return out;
}
