#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/audio/audio_clip.h"

// A small toolkit for making clips in code: oscillators, envelopes, filters, mixing and echo on
// mono float buffers at the clip rate. Every operation works in place or returns a new buffer;
// none clips the signal, so finish a sound with Normalize.
namespace Synth {
constexpr int kRate = AudioClip::kFrequency;
using Buffer = std::vector<float>;

enum class Wave { Sine, Square, Saw, Triangle, Noise };

size_t SampleCount(float seconds);

// One oscillator whose frequency follows hz(t), t in seconds from the start.
Buffer Oscillator(Wave wave, const std::function<float(float)>& hz, float seconds,
                  uint32_t seed = 1);
Buffer Tone(Wave wave, float hz, float seconds);
// Exponential glide between two pitches over the whole length.
Buffer Sweep(Wave wave, float fromHz, float toHz, float seconds);
Buffer Noise(float seconds, uint32_t seed = 1);
// Two-operator FM: a sine carrier whose phase is modulated by a sine at ratio × carrier, with
// the modulation index falling from index by half every indexHalfLife seconds (bells, brass).
Buffer Fm(float carrierHz, float ratio, float index, float indexHalfLife, float seconds);

struct Adsr {
    float attack = 0.01f;
    float decay = 0.1f;
    float sustain = 1;
    float release = 0.05f;
};
// Attack and decay from the start, release at the end, sustain level in between.
void ApplyEnvelope(Buffer& buffer, const Adsr& envelope);
// Amplitude halves every halfLife seconds.
void Decay(Buffer& buffer, float halfLife);
// Volume follows a sine between 1 - depth and 1 (tremolo).
void Tremolo(Buffer& buffer, float hz, float depth);

// One-pole filters.
void LowPass(Buffer& buffer, float cutoffHz);
void HighPass(Buffer& buffer, float cutoffHz);
// Low-pass whose cutoff glides exponentially over the buffer (brass swells, whooshes).
void LowPassSweep(Buffer& buffer, float fromHz, float toHz);

void Gain(Buffer& buffer, float gain);
// Adds source into target from atSeconds on, growing target as needed.
void Mix(Buffer& target, const Buffer& source, float atSeconds = 0, float gain = 1);
// Repeats fading by feedback each time; the tail grows the buffer.
void Echo(Buffer& buffer, float delaySeconds, float feedback, int repeats);
// Scales so that the largest magnitude equals peak (silence stays silent).
void Normalize(Buffer& buffer, float peak);
// Folds everything past seconds back onto the start, so the buffer loops without a seam.
void FoldLoop(Buffer& buffer, float seconds);
// Short linear fades so the sound starts and ends at zero, without a click.
void FadeEdges(Buffer& buffer, float seconds);

float Peak(const Buffer& buffer);
float Rms(const Buffer& buffer);
}  // namespace Synth
