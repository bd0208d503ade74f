#include <algorithm>

#include "sounds/instruments.h"
#include "sounds/sound_designs.h"

using Synth::Buffer;
using Synth::Wave;

namespace {
struct SpinVoice {
    float motorFrom, motorTo;  // motor pitch run-up (Hz)
    float clickHz;             // ratchet pawl ping
    float rateFrom, rateTo;    // ratchet clicks per second
    float wobbleHz;            // drum rotation wobble
};

// A reel drum spinning up: a motor whine that rises and settles, a pawl ratcheting over the
// teeth faster and faster, and the clack of the release at the start.
Buffer Spin(const SpinVoice& v) {
    constexpr float kSeconds = 1.2f;
    constexpr float kRunUp = 0.45f;
    auto motorHz = [&v](float t) {
        const float k = t < kRunUp ? t / kRunUp : 1.0f;
        return v.motorFrom + (v.motorTo - v.motorFrom) * k * (2 - k);
    };
    Buffer out = Synth::Oscillator(Wave::Saw, motorHz, kSeconds);
    Synth::LowPass(out, 500);
    Synth::LowPass(out, 900);
    Synth::Tremolo(out, v.wobbleHz, 0.35f);
    Synth::Gain(out, 0.8f);

    Buffer hiss = Synth::Noise(kSeconds, 7);
    Synth::HighPass(hiss, 1500);
    Synth::LowPass(hiss, 5000);
    Synth::Mix(out, hiss, 0, 0.06f);

    int tooth = 0;
    for (float t = 0.03f; t < kSeconds - 0.1f; ++tooth) {
        const float k = std::min(1.0f, t / 0.6f);
        const float pitch = v.clickHz * (tooth % 2 == 0 ? 1.0f : 0.92f);
        Synth::Mix(out, Instruments::Click(pitch, 0.03f), t, 0.45f);
        t += 1.0f / (v.rateFrom + (v.rateTo - v.rateFrom) * k);
    }

    Synth::Mix(out, Instruments::Thump(170, 0.12f), 0, 0.9f);
    Synth::Mix(out, Instruments::Click(1100, 0.04f), 0, 0.7f);
    Synth::ApplyEnvelope(out, {0.01f, 0.3f, 0.8f, 0.3f});
    return out;
}
}  // namespace

Buffer SoundDesigns::Spin1() {
    return Spin({55, 110, 2400, 10, 28, 11});
}
Buffer SoundDesigns::Spin2() {
    return Spin({65, 130, 1800, 14, 34, 9});
}
Buffer SoundDesigns::Spin3() {
    return Spin({48, 92, 3000, 8, 24, 13});
}

// The drum's brake catching: a low body thud, the latch's knock and a short rattle.
Buffer SoundDesigns::ReelStop() {
    Buffer out = Instruments::Thump(110, 0.35f);
    Buffer body = Synth::Noise(0.12f, 11);
    Synth::LowPass(body, 400);
    Synth::Decay(body, 0.015f);
    Synth::Mix(out, body, 0, 1.5f);
    Synth::Mix(out, Instruments::Click(900, 0.05f), 0, 0.6f);
    Synth::Mix(out, Instruments::Click(2500, 0.03f), 0.03f, 0.2f);
    return out;
}

// Two bright bell strokes a fifth apart, with a short room echo.
Buffer SoundDesigns::BonusLand() {
    Buffer out = Instruments::Bell(Instruments::NoteHz(88), 0.9f);
    Synth::Mix(out, Instruments::Bell(Instruments::NoteHz(95), 0.8f), 0.06f, 0.8f);
    Synth::Echo(out, 0.11f, 0.3f, 2);
    return out;
}

// A glittering run up and down a pentatonic scale over an airy hiss.
Buffer SoundDesigns::Scatter() {
    constexpr int kScale[] = {84, 86, 88, 91, 93, 96, 98, 100, 103, 105};
    constexpr int kSteps = 10;
    Buffer out;
    for (int i = 0; i < 2 * kSteps; ++i) {
        const int note = kScale[i < kSteps ? i : 2 * kSteps - 1 - i];
        Synth::Mix(out, Instruments::Bell(Instruments::NoteHz(note), 0.45f),
                   0.055f * static_cast<float>(i), 0.35f);
    }
    Buffer air = Synth::Noise(1.4f, 23);
    Synth::HighPass(air, 6000);
    Synth::Tremolo(air, 17, 0.8f);
    Synth::ApplyEnvelope(air, {0.3f, 0.4f, 0.6f, 0.6f});
    Synth::Mix(out, air, 0, 0.12f);
    Synth::Echo(out, 0.09f, 0.25f, 2);
    return out;
}

// A crisp key press.
Buffer SoundDesigns::Button() {
    Buffer out = Instruments::Click(2000, 0.06f);
    Synth::Mix(out, Instruments::Thump(600, 0.04f), 0, 0.4f);
    return out;
}
