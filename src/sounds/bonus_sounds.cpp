/*
 * Renders the sounds of a bonus round in code: an announcement, a start, a looping tune, a pick
 * and an ending. Each method builds its own buffer and returns it, sharing no state with the
 * others. Voices from Instruments, or raw synth tones and noise, are shaped first and then mixed
 * in at a start time in seconds and a gain. Effects meant for the whole sound, such as the echo or
 * the loop fold, come last so that they cover every layer.
 */
#include <vector>

#include "sounds/instruments.h"
#include "sounds/sound_designs.h"

using Instruments::NoteHz;
using Synth::Buffer;
using Synth::Wave;

// Up two octaves of a major chord, each step a bell with a square edge, ringing into an echo.
Buffer SoundDesigns::BonusAnnounce() {
    // The loop bound 7 and the test for index 6 follow this table's length, so change them
    // together. The last step starts at 0.45 s and rings 0.9 s, ending at 1.35 s before the echo.
    constexpr int kSteps[] = {72, 76, 79, 84, 88, 91, 96};
    Buffer out;
    for (int i = 0; i < 7; ++i) {
        const float at = 0.075f * static_cast<float>(i);
        const float ring = i == 6 ? 0.9f : 0.35f;
        Synth::Mix(out, Instruments::Bell(NoteHz(kSteps[i]), ring), at, 0.6f);
        // The square lasts only 0.07 s, just under the 0.075 s between steps, so edges never
        // overlap while the bells do.
        Buffer edge = Synth::Tone(Wave::Square, NoteHz(kSteps[i]), 0.07f);
        Synth::LowPass(edge, 3000);
        Synth::ApplyEnvelope(edge, {0.003f, 0.03f, 0.5f, 0.02f});
        Synth::Mix(out, edge, at, 0.15f);
    }
    Synth::Echo(out, 0.15f, 0.35f, 3);
    return out;
}

// A whoosh that rises into a gong stroke.
Buffer SoundDesigns::BonusStart() {
    // The moment of the stroke. It is also the whoosh's attack time, so the noise peaks just as
    // the gong enters; attack, decay and release (0.45 + 0.1 + 0.4) fill its 0.95 s exactly.
    constexpr float kHit = 0.45f;
    Buffer whoosh = Synth::Noise(kHit + 0.5f, 31);
    Synth::LowPassSweep(whoosh, 200, 3500);
    Synth::LowPass(whoosh, 5000);
    Synth::ApplyEnvelope(whoosh, {kHit, 0.1f, 0.6f, 0.4f});

    Buffer gong = Synth::Fm(98, 1.41f, 4, 0.5f, 1.9f);
    Synth::Mix(gong, Synth::Tone(Wave::Sine, 65, 1.9f), 0, 0.5f);
    Synth::Mix(gong, Synth::Fm(196, 2.76f, 1.5f, 0.2f, 1.9f), 0, 0.25f);
    Synth::Decay(gong, 0.6f);
    // With no decay stage and full sustain, this only smooths the two ends; the ringing shape
    // comes from the Decay call before it.
    Synth::ApplyEnvelope(gong, {0.004f, 0, 1, 0.3f});

    Buffer out = whoosh;
    Synth::Gain(out, 0.5f);
    Synth::Mix(out, gong, kHit);
    return out;
}

namespace {
// Start and length count in eighths from the top of the loop: {4, 2, 76} enters on eighth 4 and
// lasts two.
struct Note {
    int eighth, eighths, midi;
};

// Four bars of eight eighths make 32, so changing the loop length changes the tempo and keeps the
// tune whole.
constexpr float kEighth = SoundDesigns::kBonusMusicSeconds / 32;

// Square lead, rounded by a low-pass so it sings instead of buzzing.
Buffer Lead(float hz, float seconds) {
    Buffer out = Synth::Tone(Wave::Square, hz, seconds);
    // The cutoff follows the pitch, so high and low notes keep a similar tone.
    Synth::LowPass(out, hz * 3);
    Synth::ApplyEnvelope(out, {0.01f, 0.08f, 0.6f, 0.04f});
    return out;
}
}  // namespace

// Four bars of oom-pah in C (C, F, C, G) under a bouncing tune, folded into a seamless loop.
Buffer SoundDesigns::BonusMusic() {
    const std::vector<Note> melody = {
        {0, 1, 76},  {1, 1, 79},  {2, 1, 84},  {3, 1, 79},  {4, 2, 76},  {6, 2, 79},  {8, 1, 77},
        {9, 1, 81},  {10, 1, 84}, {11, 1, 81}, {12, 2, 77}, {14, 2, 72}, {16, 1, 76}, {17, 1, 79},
        {18, 1, 76}, {19, 1, 72}, {20, 1, 74}, {21, 1, 76}, {22, 2, 79}, {24, 1, 79}, {25, 1, 77},
        {26, 1, 76}, {27, 1, 74}, {28, 2, 71}, {30, 2, 67}};
    struct Bar {
        int root, fifth;
        std::vector<int> chord;
    };
    const std::vector<Bar> bars = {{48, 43, {64, 67, 72}},
                                   {53, 48, {65, 69, 72}},
                                   {48, 43, {64, 67, 72}},
                                   {43, 50, {62, 67, 71}}};

    Buffer out;
    for (const Note& n : melody) {
        // Sounding for nine tenths of its length leaves a small gap, so repeated notes stay
        // separate.
        const float seconds = kEighth * static_cast<float>(n.eighths) * 0.9f;
        Synth::Mix(out, Lead(NoteHz(n.midi), seconds), kEighth * static_cast<float>(n.eighth),
                   0.35f);
    }
    for (size_t b = 0; b < bars.size(); ++b) {
        // Bar b starts at eighth 8 * b: bar 2 begins at eighth 16.
        const float bar = kEighth * 8 * static_cast<float>(b);
        const Bar& chords = bars[b];
        Synth::Mix(out, Instruments::Pluck(NoteHz(chords.root), kEighth * 2), bar, 0.7f);
        Synth::Mix(out, Instruments::Pluck(NoteHz(chords.fifth), kEighth * 2), bar + kEighth * 4,
                   0.7f);
        // Counted in eighths: the chord answers the root at 0 and the fifth at 4.
        for (float beat : {2.0f, 6.0f}) {
            for (int note : chords.chord) {
                Synth::Mix(out, Instruments::Pluck(NoteHz(note), kEighth * 1.2f),
                           bar + kEighth * beat, 0.18f);
            }
        }
        // Ticks fall on the odd eighths, between the bass and chord strokes.
        for (int e = 1; e < 8; e += 2) {
            Synth::Mix(out, Instruments::Click(7000, 0.03f), bar + kEighth * static_cast<float>(e),
                       0.12f);
        }
    }
    Synth::FoldLoop(out, kBonusMusicSeconds);
    return out;
}

// The lid knocks open and coins glitter out.
Buffer SoundDesigns::Pick() {
    Buffer out = Instruments::Thump(160, 0.15f);
    Synth::Mix(out, Instruments::Click(700, 0.05f), 0, 0.5f);
    constexpr int kSparkle[] = {84, 86, 88, 91, 93, 96};
    // Bells enter every 0.06 s from 0.05 s to 0.35 s, each overlapping the next ones because it
    // rings for 0.5 s.
    for (int i = 0; i < 6; ++i) {
        Synth::Mix(out, Instruments::Bell(NoteHz(kSparkle[i]), 0.5f),
                   0.05f + 0.06f * static_cast<float>(i), 0.4f);
    }
    Buffer glitter = Synth::Noise(0.6f, 41);
    Synth::HighPass(glitter, 6000);
    Synth::Tremolo(glitter, 23, 0.9f);
    Synth::ApplyEnvelope(glitter, {0.05f, 0.2f, 0.4f, 0.3f});
    Synth::Mix(out, glitter, 0.05f, 0.15f);
    Synth::Echo(out, 0.09f, 0.3f, 2);
    return out;
}

// Subdominant, dominant seventh, tonic: the round is over.
Buffer SoundDesigns::BonusEnd() {
    struct Chord {
        float start, seconds;
        std::vector<int> notes;
    };
    // The first two chords stop 0.05 s before the next begins; the last holds from 0.8 s to 2.0 s,
    // and both closing bells end within it.
    const std::vector<Chord> chords = {{0.0f, 0.35f, {53, 65, 69, 72}},
                                       {0.4f, 0.35f, {55, 65, 71, 74}},
                                       {0.8f, 1.2f, {48, 64, 67, 72}}};
    Buffer out;
    for (const Chord& c : chords) {
        for (int note : c.notes) {
            Synth::Mix(out, Instruments::Brass(NoteHz(note), c.seconds), c.start, 0.3f);
        }
    }
    Synth::Mix(out, Instruments::Bell(NoteHz(96), 1.2f), 0.8f, 0.3f);
    Synth::Mix(out, Instruments::Bell(NoteHz(91), 1.1f), 0.86f, 0.2f);
    return out;
}
