#pragma once

#include <cstdint>
#include <functional>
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
    // Samples made on first use: a run pays only for the synthesised sounds it plays.
    AudioClip(std::string clipName, std::function<std::vector<float>()> make);

    // Which of the player's volumes the clip plays at (Audio::SetMix).
    enum class Kind { Effect, Music };

    std::string name;
    Kind kind = Kind::Effect;

    const std::vector<float>& samples() const {
        if (make_) Make();
        return samples_;
    }
    int frequency() const { return kFrequency; }
    // Seconds.
    float length() const { return static_cast<float>(samples().size()) / kFrequency; }
    // Tells clips apart for the backend's chunk cache, even when one is freed and another takes
    // its address.
    uint64_t id() const { return id_; }

    std::vector<int16_t> ToInt16() const;

  private:
    void Make() const;

    mutable std::vector<float> samples_;
    mutable std::function<std::vector<float>()> make_;
    uint64_t id_ = NextId();

    static uint64_t NextId();
};
