/*
 * Builds sounds as vectors of mono float samples: the generators size a buffer through SampleCount
 * and fill it, and the other functions reshape or measure one. Tone, Sweep and Noise only hand a
 * frequency function to Oscillator, which turns phase into samples through Shape. No state
 * survives a call, so equal arguments give equal sound. Order matters when chaining: Echo and Mix
 * can lengthen a buffer, so edge fades and loop folding belong after them, and later mixing or
 * filtering can move a peak set by Normalize.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr float kDt = 1.0f / Synth::kRate;

// Small, fast and the same on every platform, so clips are reproducible.
struct NoiseSource {
    uint32_t state;
    // Marsaglia's xorshift32 shifts.
    static constexpr int kShiftA = 13;
    static constexpr int kShiftB = 17;
    static constexpr int kShiftC = 5;
    // The state must not be zero, because shifts and xors would keep it zero for good. Dividing by
    // 2^31 maps the 32-bit state to 0..2, and subtracting 1 centres it on -1..1.
    float Next() {
        state ^= state << kShiftA;
        state ^= state >> kShiftB;
        state ^= state << kShiftC;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

float Shape(Synth::Wave wave, double phase, NoiseSource& noise) {
    // Phase counts whole cycles, so only its fraction selects the point in the wave: 3.25 and 0.25
    // give the same sample.
    const double p = phase - std::floor(phase);
    switch (wave) {
        case Synth::Wave::Sine:
            return static_cast<float>(std::sin(kTwoPi * p));
        case Synth::Wave::Square:
            return p < 0.5 ? 1.0f : -1.0f;
        case Synth::Wave::Saw:
            return static_cast<float>(2 * p - 1);
        case Synth::Wave::Triangle:
            // Rises from -1 at p = 0 through 0 at 0.25 to 1 at 0.5, then falls back to -1, so the
            // cycle joins without a jump.
            return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
        case Synth::Wave::Noise:
            return noise.Next();
    }
    return 0;
}

// Gives the share of the remaining distance a one-pole filter covers per sample: 0 at a cutoff of
// 0 Hz, which freezes the output, and towards 1 as the cutoff rises.
float OnePoleCoefficient(float cutoffHz) {
    return 1.0f - std::exp(static_cast<float>(-kTwoPi) * cutoffHz * kDt);
}
}  // namespace

size_t Synth::SampleCount(float seconds) {
    // Negative lengths become 0 before the cast, since converting a negative float to size_t is
    // undefined.
    return static_cast<size_t>(std::max(0.0f, std::round(seconds * kRate)));
}

Synth::Buffer Synth::Oscillator(Wave wave, const std::function<float(float)>& hz, float seconds,
                                uint32_t seed) {
    Buffer out(SampleCount(seconds));
    // Seed 0 would silence the generator's changes, so it is replaced and sounds the same as seed
    // 1.
    NoiseSource noise{seed == 0 ? 1u : seed};
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] = Shape(wave, phase, noise);
        // Phase is accumulated rather than computed as hz times t, so a changing frequency bends
        // the wave without jumps.
        phase += hz(static_cast<float>(i) * kDt) * static_cast<double>(kDt);
    }
    return out;
}

Synth::Buffer Synth::Tone(Wave wave, float hz, float seconds) {
    return Oscillator(
        wave, [hz](float) { return hz; }, seconds);
}

Synth::Buffer Synth::Sweep(Wave wave, float fromHz, float toHz, float seconds) {
    const float ratio = toHz / fromHz;
    // Equal times give equal pitch ratios: from 200 to 800 Hz the ratio is 4, so halfway it is 200
    // * 4^0.5 = 400 Hz. Both ends must be above zero.
    return Oscillator(
        wave, [=](float t) { return fromHz * std::pow(ratio, t / seconds); }, seconds);
}

Synth::Buffer Synth::Noise(float seconds, uint32_t seed) {
    return Oscillator(
        Wave::Noise, [](float) { return 0.0f; }, seconds, seed);
}

Synth::Buffer Synth::Fm(float carrierHz, float ratio, float index, float indexHalfLife,
                        float seconds) {
    Buffer out(SampleCount(seconds));
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) * kDt;
        const double depth = index * std::exp2(-t / indexHalfLife);
        const double modulator = std::sin(kTwoPi * carrierHz * ratio * t);
        out[i] = static_cast<float>(std::sin(kTwoPi * carrierHz * t + depth * modulator));
    }
    return out;
}

void Synth::ApplyEnvelope(Buffer& buffer, const Adsr& envelope) {
    const float total = static_cast<float>(buffer.size()) * kDt;
    // A release longer than the sound starts at 0 and is already partly spent: with 0.1 s of sound
    // and a 0.2 s release, the fade begins near one half.
    const float releaseStart = std::max(0.0f, total - envelope.release);
    for (size_t i = 0; i < buffer.size(); ++i) {
        const float t = static_cast<float>(i) * kDt;
        float level;
        // A zero attack or decay never enters its branch, so neither division sees a zero.
        if (t < envelope.attack) {
            level = t / envelope.attack;
        } else if (t < envelope.attack + envelope.decay) {
            // With sustain 0.6, the level halfway through the decay is 1 - 0.4 * 0.5 = 0.8.
            level = 1 - (1 - envelope.sustain) * (t - envelope.attack) / envelope.decay;
        } else {
            level = envelope.sustain;
        }
        if (t > releaseStart && envelope.release > 0) {
            // Multiplying the stage's level, instead of replacing it, lets the release begin
            // during attack or decay without a jump.
            level *= std::max(0.0f, (total - t) / envelope.release);
        }
        buffer[i] *= level;
    }
}

void Synth::Decay(Buffer& buffer, float halfLife) {
    const float step = std::exp2(-kDt / halfLife);
    float level = 1;
    for (float& s : buffer) {
        s *= level;
        level *= step;
    }
}

void Synth::Tremolo(Buffer& buffer, float hz, float depth) {
    for (size_t i = 0; i < buffer.size(); ++i) {
        const double t = static_cast<double>(i) * kDt;
        // The wobble starts at 0.5, so a depth of 0.4 opens at 0.8 and then swings between 0.6 and
        // 1.
        const auto wobble = static_cast<float>(0.5 + 0.5 * std::sin(kTwoPi * hz * t));
        buffer[i] *= 1 - depth * wobble;
    }
}

void Synth::LowPass(Buffer& buffer, float cutoffHz) {
    const float a = OnePoleCoefficient(cutoffHz);
    float y = 0;
    for (float& s : buffer) {
        y += a * (s - y);
        s = y;
    }
}

void Synth::HighPass(Buffer& buffer, float cutoffHz) {
    const float a = OnePoleCoefficient(cutoffHz);
    float low = 0;
    for (float& s : buffer) {
        low += a * (s - low);
        // What the low-pass follows is removed, leaving the fast changes.
        s -= low;
    }
}

void Synth::LowPassSweep(Buffer& buffer, float fromHz, float toHz) {
    const float ratio = toHz / fromHz;
    const auto count = static_cast<float>(std::max<size_t>(1, buffer.size()));
    float y = 0;
    for (size_t i = 0; i < buffer.size(); ++i) {
        const float a = OnePoleCoefficient(fromHz * std::pow(ratio, static_cast<float>(i) / count));
        y += a * (buffer[i] - y);
        buffer[i] = y;
    }
}

void Synth::Gain(Buffer& buffer, float gain) {
    for (float& s : buffer) s *= gain;
}

void Synth::Mix(Buffer& target, const Buffer& source, float atSeconds, float gain) {
    const size_t start = SampleCount(atSeconds);
    if (target.size() < start + source.size()) target.resize(start + source.size(), 0.0f);
    for (size_t i = 0; i < source.size(); ++i) target[start + i] += source[i] * gain;
}

void Synth::Echo(Buffer& buffer, float delaySeconds, float feedback, int repeats) {
    // The copy keeps every repeat a repeat of the original; mixing the buffer into itself would
    // also change the source's size while it is being read.
    const Buffer dry = buffer;
    float gain = 1;
    for (int r = 1; r <= repeats; ++r) {
        // A feedback of 0.5 gives repeats at 0.5, 0.25 and 0.125, one delay apart.
        gain *= feedback;
        Mix(buffer, dry, delaySeconds * static_cast<float>(r), gain);
    }
}

void Synth::Normalize(Buffer& buffer, float peak) {
    const float current = Peak(buffer);
    if (current > 0) Gain(buffer, peak / current);
}

void Synth::FoldLoop(Buffer& buffer, float seconds) {
    const size_t length = SampleCount(seconds);
    if (length == 0) return;
    // With length 4 and 10 samples, 4 to 7 add onto 0 to 3, then 8 and 9 onto 0 and 1. A buffer
    // shorter than the loop is padded with silence by the resize.
    for (size_t i = length; i < buffer.size(); ++i) buffer[i % length] += buffer[i];
    buffer.resize(length, 0.0f);
}

void Synth::FadeEdges(Buffer& buffer, float seconds) {
    // Capping at half the buffer keeps the two fades from overlapping in a short sound.
    const size_t n = std::min(SampleCount(seconds), buffer.size() / 2);
    for (size_t i = 0; i < n; ++i) {
        const float level = static_cast<float>(i) / static_cast<float>(n);
        buffer[i] *= level;
        buffer[buffer.size() - 1 - i] *= level;
    }
}

float Synth::Peak(const Buffer& buffer) {
    float peak = 0;
    for (float s : buffer) peak = std::max(peak, std::fabs(s));
    return peak;
}

float Synth::Rms(const Buffer& buffer) {
    if (buffer.empty()) return 0;
    // Summing in double keeps small squares from being lost in a long buffer.
    double sum = 0;
    for (float s : buffer) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(buffer.size())));
}
