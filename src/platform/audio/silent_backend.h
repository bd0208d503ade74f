#pragma once

#include <cstddef>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/audio_backend.h"

// Plays nothing, but writes every start into its play log, which keeps at least the latest
// kKeptPlays.
class SilentBackend : public AudioBackend {
  public:
    static constexpr size_t kKeptPlays = 1024;

    Voice Play(const AudioClip& clip, float volume, bool loop,
               std::string_view sourceName) override;
    void Stop(Voice /*voice*/) override {}
    void SetVolume(Voice /*voice*/, float /*volume*/) override {}

    const std::vector<Audio::PlayRecord>& log() const { return log_; }
    void ClearLog() { log_.clear(); }

  private:
    std::vector<Audio::PlayRecord> log_;
    Voice next_ = 0;
};
