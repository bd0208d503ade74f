#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <cmath>

AudioClip::AudioClip(std::string clipName, std::vector<float> pcm)
    : name(std::move(clipName)), samples_(std::move(pcm)) {}

AudioClip::AudioClip(std::string clipName, std::span<const int16_t> pcm)
    : name(std::move(clipName)) {
    samples_.reserve(pcm.size());
    for (int16_t s : pcm) samples_.push_back(static_cast<float>(s) / 32768.0f);
}

std::vector<int16_t> AudioClip::ToInt16() const {
    std::vector<int16_t> out;
    out.reserve(samples_.size());
    for (float s : samples_) {
        out.push_back(static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)));
    }
    return out;
}

uint64_t AudioClip::NextId() {
    static uint64_t next = 0;
    return ++next;
}
