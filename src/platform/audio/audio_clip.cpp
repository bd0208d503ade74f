/*
 * Builds clips from float samples, 16-bit samples or a function run on first use, and converts
 * them back to 16 bits for output.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <cmath>

AudioClip::AudioClip(std::string clipName, std::vector<float> pcm)
    : name(std::move(clipName)), samples_(std::move(pcm)) {}

AudioClip::AudioClip(std::string clipName, std::span<const int16_t> pcm)
    : name(std::move(clipName)) {
    samples_.reserve(pcm.size());
    // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1.
    for (int16_t s : pcm) samples_.push_back(static_cast<float>(s) / 32768.0f);
}

AudioClip::AudioClip(std::string clipName, std::function<std::vector<float>()> make)
    : name(std::move(clipName)), make_(std::move(make)) {}

void AudioClip::Make() const {
    samples_ = make_();
    // An empty make_ marks the samples as made, so samples() doesn't run the function again.
    make_ = nullptr;
}

std::vector<int16_t> AudioClip::ToInt16() const {
    std::vector<int16_t> out;
    out.reserve(samples().size());
    for (float s : samples()) {
        // Clamped first, as a sample beyond 1 would not fit 16 bits; 1 becomes 32767 and -1
        // becomes -32767.
        out.push_back(static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)));
    }
    return out;
}

uint64_t AudioClip::NextId() {
    static uint64_t next = 0;
    return ++next;
}
