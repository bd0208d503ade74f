#include <vector>

#include "sounds/instruments.h"
#include "sounds/sound_designs.h"

using Instruments::NoteHz;
using Synth::Buffer;

namespace {
// The murmur of a grandstand: noise shaped into the band of voices, slowly swelling.
Buffer Crowd(float seconds, uint32_t seed, float swellHz) {
    Buffer out = Synth::Noise(seconds, seed);
    Synth::HighPass(out, 300);
    Synth::LowPass(out, 1800);
    Synth::LowPass(out, 2400);
    Synth::Tremolo(out, swellHz, 0.3f);
    return out;
}

// One hoof on turf: a dull thud with a little grit.
Buffer Hoof(float hz) {
    Buffer out = Instruments::Thump(hz, 0.09f);
    Buffer grit = Synth::Noise(0.05f, static_cast<uint32_t>(hz));
    Synth::LowPass(grit, 1200);
    Synth::Decay(grit, 0.01f);
    Synth::Mix(out, grit, 0, 0.4f);
    return out;
}
}  // namespace

// A bugle calls the field and the starting bell rings.
Buffer SoundDesigns::RaceStart() {
    struct Note {
        float at, seconds;
        int midi;
    };
    const std::vector<Note> call = {{0.0f, 0.14f, 67}, {0.16f, 0.14f, 72}, {0.32f, 0.14f, 76},
                                    {0.48f, 0.3f, 79}, {0.82f, 0.14f, 76}, {0.98f, 0.6f, 79}};
    Buffer out;
    for (const Note& n : call) {
        Synth::Mix(out, Instruments::Brass(NoteHz(n.midi), n.seconds), n.at, 0.5f);
    }
    Buffer bell = Synth::Fm(1320, 1.4f, 3, 0.3f, 0.9f);
    Synth::Tremolo(bell, 24, 0.8f);
    Synth::Decay(bell, 0.35f);
    Synth::Mix(out, bell, 1.6f, 0.45f);
    return out;
}

// A field at full gallop: six horses' four-beat strides drifting against one another, folded
// into a seamless loop.
Buffer SoundDesigns::RaceGallop() {
    constexpr float kTail = 0.4f;
    constexpr float kStrides[] = {0.40f, 0.38f, 0.42f, 0.39f, 0.41f, 0.37f};
    Buffer out;
    for (int horse = 0; horse < 6; ++horse) {
        const float stride = kStrides[horse];
        const float hz = 90 + 12 * static_cast<float>(horse);
        for (float t = 0.03f * static_cast<float>(horse + 1); t < kGallopLoopSeconds + kTail;
             t += stride) {
            for (int beat = 0; beat < 4; ++beat) {
                Synth::Mix(out, Hoof(hz * (beat % 2 == 0 ? 1.0f : 0.85f)),
                           t + 0.055f * static_cast<float>(beat), 0.3f);
            }
        }
    }
    Synth::FoldLoop(out, kGallopLoopSeconds);
    return out;
}

// Past the post: the crowd roars and a brass fanfare resolves.
Buffer SoundDesigns::RaceFinish() {
    Buffer roar = Crowd(2.6f, 83, 1.3f);
    Synth::ApplyEnvelope(roar, {0.25f, 0.5f, 0.7f, 1.2f});
    Buffer out = roar;
    Synth::Gain(out, 0.6f);
    struct Chord {
        float at, seconds;
        std::vector<int> notes;
    };
    const std::vector<Chord> fanfare = {
        {0.1f, 0.18f, {67, 72, 76}}, {0.32f, 0.18f, {67, 72, 76}}, {0.54f, 1.3f, {72, 76, 79, 84}}};
    for (const Chord& c : fanfare) {
        for (int note : c.notes) {
            Synth::Mix(out, Instruments::Brass(NoteHz(note), c.seconds), c.at, 0.28f);
        }
    }
    Synth::Mix(out, Instruments::Bell(NoteHz(96), 1.2f), 0.54f, 0.25f);
    return out;
}
