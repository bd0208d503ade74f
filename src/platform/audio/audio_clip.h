#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// A mono sound at 44100 Hz, held as float samples in [-1, 1].
class AudioClip {
  public:
    static constexpr int kFrequency = 44100;

    AudioClip() = default;
    AudioClip(std::string clipName, std::vector<float> pcm);
    AudioClip(std::string clipName, std::span<const int16_t> pcm);

    std::string name;

    const std::vector<float>& samples() const { return samples_; }
    int frequency() const { return kFrequency; }
    // Seconds.
    float length() const { return static_cast<float>(samples_.size()) / kFrequency; }
    // Tells clips apart for the backend's chunk cache, even when one is freed and another takes
    // its address.
    uint64_t id() const { return id_; }

    std::vector<int16_t> ToInt16() const;

  private:
    std::vector<float> samples_;
    uint64_t id_ = NextId();

    static uint64_t NextId();
};
