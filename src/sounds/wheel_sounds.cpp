#include "sounds/instruments.h"
#include "sounds/sound_designs.h"

using Instruments::NoteHz;
using Synth::Buffer;
using Synth::Wave;

// A peg snapping past the pointer's flap: a woody knock under a short plastic tick. Short, so
// that five channels keep up with a fast wheel.
Buffer SoundDesigns::WheelClick() {
    Buffer out = Instruments::Click(2100, 0.045f);
    Buffer knock = Synth::Tone(Wave::Sine, 620, 0.045f);
    Synth::Decay(knock, 0.008f);
    Synth::Mix(out, knock, 0, 0.5f);
    return out;
}

// The wheel let go: a brake released with a clack, then a whoosh swelling as it gathers speed.
Buffer SoundDesigns::WheelSpin() {
    constexpr float kSeconds = 1.3f;
    Buffer whoosh = Synth::Noise(kSeconds, 23);
    Synth::LowPassSweep(whoosh, 300, 2600);
    Synth::HighPass(whoosh, 120);
    Synth::ApplyEnvelope(whoosh, {0.35f, 0.3f, 0.5f, 0.6f});
    Synth::Tremolo(whoosh, 9, 0.4f);

    Buffer out = Instruments::Thump(140, 0.18f);
    Synth::Mix(out, Instruments::Click(1300, 0.05f), 0, 0.8f);
    Synth::Mix(out, whoosh, 0.02f, 0.7f);
    // A rising sweep, the motor of a game-show wheel.
    Buffer rise = Synth::Sweep(Wave::Triangle, 180, 520, 0.9f);
    Synth::LowPass(rise, 1400);
    Synth::ApplyEnvelope(rise, {0.2f, 0.2f, 0.6f, 0.3f});
    Synth::Mix(out, rise, 0.05f, 0.25f);
    return out;
}

// The prize: a bright arpeggio up a major chord, the top note ringing over a shimmer.
Buffer SoundDesigns::WheelPrize() {
    constexpr int kNotes[] = {72, 76, 79, 84, 88};
    Buffer out;
    for (int i = 0; i < 5; ++i) {
        const float at = 0.09f * static_cast<float>(i);
        const float ring = i == 4 ? 1.4f : 0.5f;
        Synth::Mix(out, Instruments::Bell(NoteHz(kNotes[i]), ring), at, 0.7f);
        Synth::Mix(out, Instruments::Pluck(NoteHz(kNotes[i] - 12), 0.3f), at, 0.35f);
    }
    Buffer shimmer = Synth::Noise(1.2f, 41);
    Synth::HighPass(shimmer, 6000);
    Synth::Tremolo(shimmer, 14, 0.8f);
    Synth::ApplyEnvelope(shimmer, {0.05f, 0.2f, 0.4f, 0.8f});
    Synth::Mix(out, shimmer, 0.36f, 0.12f);
    Synth::Echo(out, 0.13f, 0.3f, 3);
    return out;
}
