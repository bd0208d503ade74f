#include <vector>

#include "sounds/instruments.h"
#include "sounds/sound_designs.h"

using Instruments::NoteHz;
using Synth::Buffer;
using Synth::Wave;

namespace {
struct Note {
    float start, seconds;
    int midi;
    float level;
};

Buffer BrassLine(const std::vector<Note>& notes) {
    Buffer out;
    for (const Note& n : notes) {
        Synth::Mix(out, Instruments::Brass(NoteHz(n.midi), n.seconds), n.start, n.level);
        // The section's lower octave gives the fanfare body.
        Synth::Mix(out, Instruments::Brass(NoteHz(n.midi - 12), n.seconds), n.start,
                   n.level * 0.45f);
    }
    return out;
}

// A coin dropping onto the pile: a short bright metallic ping.
Buffer CoinTick(float hz) {
    Buffer tick = Synth::Tone(Wave::Sine, hz, 0.06f);
    Synth::Mix(tick, Synth::Tone(Wave::Sine, hz * 1.5f, 0.06f), 0, 0.5f);
    Synth::Mix(tick, Synth::Tone(Wave::Sine, hz * 2.76f, 0.06f), 0, 0.2f);
    Synth::Decay(tick, 0.006f);
    Synth::Mix(tick, Instruments::Click(5000, 0.02f), 0, 0.3f);
    Synth::ApplyEnvelope(tick, {0.0008f, 0, 1, 0.005f});
    return tick;
}
}  // namespace

// Eight coin ticks at slightly different pitches, folded so the loop has no seam.
Buffer SoundDesigns::CountLoop() {
    constexpr float kPitches[] = {3520, 3320, 3720, 3400, 3600, 3300, 3680, 3450};
    constexpr int kTicks = 8;
    Buffer out(Synth::SampleCount(kCountLoopSeconds));
    for (int i = 0; i < kTicks; ++i) {
        const float at = kCountLoopSeconds * static_cast<float>(i) / kTicks;
        Synth::Mix(out, CoinTick(kPitches[i]), at, i % 2 == 0 ? 1.0f : 0.8f);
    }
    Synth::FoldLoop(out, kCountLoopSeconds);
    return out;
}

// The payout bell: two strokes, the second a touch softer, over a lower ring.
Buffer SoundDesigns::CountEnd() {
    Buffer out = Instruments::Bell(NoteHz(96), 1.1f);
    Synth::Mix(out, Instruments::Bell(NoteHz(96), 1.1f), 0.17f, 0.85f);
    Synth::Mix(out, Instruments::Bell(NoteHz(84), 1.2f), 0, 0.35f);
    return out;
}

// "Da-da-da DAAH, da-DAAAAH" on brass, ending on a held major chord with bells.
Buffer SoundDesigns::BigWin() {
    Buffer out = BrassLine({{0.00f, 0.13f, 67, 0.8f},
                            {0.15f, 0.13f, 67, 0.8f},
                            {0.30f, 0.13f, 67, 0.8f},
                            {0.45f, 0.45f, 72, 1.0f},
                            {0.95f, 0.15f, 76, 0.9f},
                            {1.12f, 1.35f, 79, 1.0f},
                            {1.12f, 1.35f, 76, 0.6f},
                            {1.12f, 1.35f, 72, 0.6f}});
    constexpr int kSparkle[] = {84, 88, 91, 96, 100};
    for (int i = 0; i < 5; ++i) {
        Synth::Mix(out, Instruments::Bell(NoteHz(kSparkle[i]), 0.8f),
                   1.12f + 0.06f * static_cast<float>(i), 0.25f);
    }
    Synth::Echo(out, 0.13f, 0.2f, 2);
    return out;
}

// A quick climb to a held chord.
Buffer SoundDesigns::LevelUp() {
    constexpr int kClimb[] = {72, 76, 79};
    Buffer out;
    for (int i = 0; i < 3; ++i) {
        const float at = 0.09f * static_cast<float>(i);
        Synth::Mix(out, Instruments::Pluck(NoteHz(kClimb[i]), 0.3f), at, 0.7f);
        Synth::Mix(out, Instruments::Bell(NoteHz(kClimb[i] + 12), 0.4f), at, 0.35f);
    }
    for (int note : {72, 76, 79, 84}) {
        Synth::Mix(out, Instruments::Brass(NoteHz(note), 1.0f), 0.27f, 0.35f);
        Synth::Mix(out, Instruments::Bell(NoteHz(note + 12), 1.1f), 0.27f, 0.2f);
    }
    Synth::Echo(out, 0.12f, 0.25f, 2);
    return out;
}
