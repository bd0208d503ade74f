#include "sounds/instruments.h"
#include "sounds/sound_designs.h"

using Instruments::NoteHz;
using Synth::Buffer;

// A card snapped over: a short swish of air and the paper's tick as it lands.
Buffer SoundDesigns::CardFlip() {
    Buffer swish = Synth::Noise(0.16f, 53);
    Synth::LowPassSweep(swish, 900, 5000);
    Synth::HighPass(swish, 600);
    Synth::ApplyEnvelope(swish, {0.05f, 0.05f, 0.5f, 0.05f});
    Buffer out = swish;
    Synth::Gain(out, 0.6f);
    Synth::Mix(out, Instruments::Click(2600, 0.05f), 0.13f, 0.9f);
    Synth::Mix(out, Instruments::Thump(220, 0.06f), 0.13f, 0.35f);
    return out;
}

// Three of a kind: a rising arpeggio of bells over a warm chord, with a glitter of coins.
Buffer SoundDesigns::MemoryWin() {
    constexpr int kArpeggio[] = {72, 76, 79, 84, 88};
    Buffer out;
    for (int i = 0; i < 5; ++i) {
        Synth::Mix(out, Instruments::Bell(NoteHz(kArpeggio[i]), i == 4 ? 1.2f : 0.5f),
                   0.08f * static_cast<float>(i), 0.5f);
    }
    for (int note : {60, 64, 67}) {
        Synth::Mix(out, Instruments::Brass(NoteHz(note), 1.0f), 0.32f, 0.22f);
    }
    Buffer glitter = Synth::Noise(0.9f, 61);
    Synth::HighPass(glitter, 6500);
    Synth::Tremolo(glitter, 19, 0.9f);
    Synth::ApplyEnvelope(glitter, {0.1f, 0.3f, 0.4f, 0.4f});
    Synth::Mix(out, glitter, 0.3f, 0.12f);
    Synth::Echo(out, 0.12f, 0.3f, 2);
    return out;
}
