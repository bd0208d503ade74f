/*
 * Turns a pitch in Hz and a length in seconds into a finished note or knock. The voices share one
 * path: make tones or noise, filter or decay them, then apply an envelope that softens both ends.
 * They keep no state, so callers can layer the returned buffers freely.
 */
#include "sounds/instruments.h"

#include <algorithm>
#include <array>
#include <cmath>

using Synth::Buffer;
using Synth::Wave;

float Instruments::NoteHz(int midiNote) {
    // Note 69 is 440 Hz and 12 semitones double it: 81 gives 880, 57 gives 220.
    return 440.0f * std::exp2(static_cast<float>(midiNote - 69) / 12.0f);
}

Buffer Instruments::Bell(float hz, float seconds) {
    struct Partial {
        float ratio, level;
    };
    constexpr std::array<Partial, 5> partials{
        {{1.0f, 1.0f}, {2.0f, 0.45f}, {2.76f, 0.3f}, {4.07f, 0.16f}, {5.4f, 0.08f}}};
    Buffer out(Synth::SampleCount(seconds));
    for (const Partial& p : partials) {
        Buffer partial = Synth::Tone(Wave::Sine, hz * p.ratio, seconds);
        // Dividing by the root of the ratio shortens high partials: the one at 4.07 fades in about
        // half the fundamental's time.
        Synth::Decay(partial, seconds * 0.22f / std::sqrt(p.ratio));
        Synth::Mix(out, partial, 0, p.level);
    }
    Synth::ApplyEnvelope(out, {0.002f, 0, 1, 0.02f});
    return out;
}

Buffer Instruments::Brass(float hz, float seconds) {
    auto vibrato = [hz](float t) {
        // Notes shorter than 0.15 s stay steady; later the pitch sways by 0.4 percent, about 1.8
        // Hz at 440.
        const float depth = t < 0.15f ? 0 : 0.004f;
        return hz * (1 + depth * std::sin(2 * 3.14159265f * 5.5f * t));
    };
    Buffer out = Synth::Oscillator(Wave::Saw, vibrato, seconds);
    Synth::Mix(out, Synth::Tone(Wave::Saw, hz * 1.003f, seconds), 0, 0.7f);
    // Brass brightens as it swells.
    Synth::LowPassSweep(out, hz * 2.0f, hz * 6.0f);
    Synth::LowPass(out, hz * 7.0f);
    // The release is capped at 0.15 s and shrinks for notes under 0.5 s: 0.35 s gets 0.105 s.
    Synth::ApplyEnvelope(out, {0.04f, 0.12f, 0.75f, std::min(0.15f, seconds * 0.3f)});
    return out;
}

Buffer Instruments::Pluck(float hz, float seconds) {
    Buffer out = Synth::Tone(Wave::Triangle, hz, seconds);
    Synth::Mix(out, Synth::Tone(Wave::Square, hz, seconds), 0, 0.15f);
    Synth::LowPass(out, hz * 4.0f);
    Synth::Decay(out, seconds * 0.3f);
    Synth::ApplyEnvelope(out, {0.004f, 0, 1, std::min(0.03f, seconds * 0.3f)});
    return out;
}

Buffer Instruments::Click(float hz, float seconds) {
    // The pitch doubles as the noise seed, so it must not be negative.
    Buffer noise = Synth::Noise(seconds, static_cast<uint32_t>(hz));
    Synth::HighPass(noise, hz * 0.5f);
    Synth::Decay(noise, 0.003f);
    Buffer ping = Synth::Tone(Wave::Sine, hz, seconds);
    // The ping fades at half the noise's rate, leaving a hint of pitch after the burst.
    Synth::Decay(ping, 0.006f);
    Synth::Mix(noise, ping, 0, 0.8f);
    Synth::ApplyEnvelope(noise, {0.0005f, 0, 1, std::min(0.01f, seconds * 0.3f)});
    return noise;
}

Buffer Instruments::Thump(float hz, float seconds) {
    Buffer out = Synth::Sweep(Wave::Sine, hz, hz * 0.5f, seconds);
    Synth::Decay(out, seconds * 0.18f);
    Synth::ApplyEnvelope(out, {0.002f, 0, 1, std::min(0.03f, seconds * 0.3f)});
    return out;
}
