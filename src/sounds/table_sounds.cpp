#include <vector>

#include "sounds/instruments.h"
#include "sounds/sound_designs.h"

using Instruments::NoteHz;
using Synth::Buffer;

// A card sliding off the deck: a papery swish whose brightness falls, with the tick of its edge.
Buffer SoundDesigns::TableDeal() {
    Buffer swish = Synth::Noise(0.24f, 53);
    Synth::HighPass(swish, 900);
    Synth::LowPassSweep(swish, 7000, 1800);
    Synth::ApplyEnvelope(swish, {0.025f, 0.08f, 0.35f, 0.1f});
    Synth::Mix(swish, Instruments::Click(3200, 0.025f), 0, 0.35f);
    return swish;
}

// The card snapping face up onto the felt.
Buffer SoundDesigns::TableFlip() {
    Buffer snap = Synth::Noise(0.09f, 59);
    Synth::HighPass(snap, 1800);
    Synth::Decay(snap, 0.012f);
    Synth::Mix(snap, Instruments::Thump(240, 0.09f), 0, 0.6f);
    Synth::Mix(snap, Instruments::Click(1500, 0.03f), 0.004f, 0.5f);
    Synth::ApplyEnvelope(snap, {0.001f, 0, 1, 0.02f});
    return snap;
}

// A right guess: bells climbing a major chord into a ringing octave, over glittering coins.
Buffer SoundDesigns::TableWin() {
    constexpr int kSteps[] = {72, 76, 79, 84, 88};
    Buffer out;
    for (int i = 0; i < 5; ++i) {
        const float ring = i == 4 ? 1.0f : 0.45f;
        Synth::Mix(out, Instruments::Bell(NoteHz(kSteps[i]), ring), 0.07f * static_cast<float>(i),
                   i == 4 ? 0.8f : 0.55f);
    }
    for (int note : {60, 64, 67, 72}) {
        Synth::Mix(out, Instruments::Brass(NoteHz(note), 0.5f), 0.28f, 0.16f);
    }
    Buffer glitter = Synth::Noise(0.7f, 61);
    Synth::HighPass(glitter, 6500);
    Synth::Tremolo(glitter, 19, 0.9f);
    Synth::ApplyEnvelope(glitter, {0.08f, 0.2f, 0.35f, 0.3f});
    Synth::Mix(out, glitter, 0.25f, 0.12f);
    Synth::Echo(out, 0.11f, 0.25f, 2);
    return out;
}

// A wrong guess: a muted trombone sliding down in three sighs and a long fourth.
Buffer SoundDesigns::TableLose() {
    struct Sigh {
        float start, seconds;
        int midi;
    };
    constexpr Sigh kSighs[] = {
        {0.0f, 0.26f, 55}, {0.3f, 0.26f, 54}, {0.6f, 0.26f, 53}, {0.9f, 0.75f, 52}};
    Buffer out;
    for (const Sigh& s : kSighs) {
        Buffer note = Instruments::Brass(NoteHz(s.midi), s.seconds);
        // The mute: a wah that opens and closes.
        Synth::LowPassSweep(note, NoteHz(s.midi) * 1.5f, NoteHz(s.midi) * 4);
        Synth::Mix(out, note, s.start, 0.8f);
    }
    Synth::Mix(out, Instruments::Thump(90, 0.3f), 0, 0.5f);
    return out;
}

namespace {
constexpr float kBeat = SoundDesigns::kTableMusicSeconds / 16;

// A soft electric piano: a bell-like FM tone with little brightness.
Buffer Keys(float hz, float seconds) {
    Buffer out = Synth::Fm(hz, 1, 1.2f, 0.25f, seconds);
    Synth::Mix(out, Synth::Fm(hz * 2, 1, 0.4f, 0.1f, seconds), 0, 0.2f);
    Synth::LowPass(out, 2600);
    Synth::Decay(out, seconds * 0.45f);
    Synth::ApplyEnvelope(out, {0.006f, 0.05f, 0.8f, std::min(0.08f, seconds * 0.3f)});
    return out;
}

// A brush stroke on a snare.
Buffer Brush(float seconds) {
    Buffer out = Synth::Noise(seconds, 67);
    Synth::HighPass(out, 2500);
    Synth::LowPass(out, 7000);
    Synth::ApplyEnvelope(out, {0.02f, 0.05f, 0.3f, seconds * 0.5f});
    return out;
}
}  // namespace

// Four bars of lounge swing for the card table (Dm7, G7, Cmaj7, A7): a walking bass, piano on
// two and four, brushes on every beat, folded into a seamless loop.
Buffer SoundDesigns::TableMusic() {
    struct Bar {
        int walk[4];
        std::vector<int> chord;
    };
    const Bar bars[] = {{{38, 41, 45, 48}, {60, 65, 69, 72}},
                        {{43, 47, 50, 53}, {59, 65, 67, 71}},
                        {{36, 40, 43, 47}, {59, 64, 67, 71}},
                        {{45, 44, 43, 40}, {61, 67, 69, 73}}};
    Buffer out;
    for (int b = 0; b < 4; ++b) {
        const float bar = kBeat * 4 * static_cast<float>(b);
        for (int q = 0; q < 4; ++q) {
            const float at = bar + kBeat * static_cast<float>(q);
            Synth::Mix(out, Instruments::Pluck(NoteHz(bars[b].walk[q]), kBeat * 0.95f), at, 0.55f);
            Synth::Mix(out, Brush(kBeat * 0.6f), at, q % 2 == 1 ? 0.1f : 0.06f);
        }
        for (float beat : {1.0f, 2.6f}) {
            for (int note : bars[b].chord) {
                Synth::Mix(out, Keys(NoteHz(note), kBeat * 1.2f), bar + kBeat * beat, 0.12f);
            }
        }
    }
    Synth::FoldLoop(out, kTableMusicSeconds);
    return out;
}
