#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_backend.h"

struct Mix_Chunk;

// Plays through SDL_mixer. Each clip becomes one chunk in the device's format, made on its first
// play and kept; each voice takes a free mixer channel, and more channels are added when all are
// busy.
class MixerBackend : public AudioBackend {
  public:
    // Null when no audio device opens.
    static std::unique_ptr<MixerBackend> Open();
    ~MixerBackend() override;
    MixerBackend(const MixerBackend&) = delete;
    MixerBackend& operator=(const MixerBackend&) = delete;

    Voice Play(const AudioClip& clip, float volume, bool loop,
               std::string_view sourceName) override;
    void Stop(Voice voice) override;
    void SetVolume(Voice voice, float volume) override;

  private:
    struct Chunk {
        std::vector<uint8_t> pcm;
        Mix_Chunk* chunk = nullptr;
    };

    MixerBackend() = default;
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    // The channel still playing the voice, or -1 once the channel went to another voice.
    int ChannelOf(Voice voice) const;

    std::unordered_map<uint64_t, Chunk> chunks_;
    // Voice last started on each channel.
    std::vector<Voice> channelVoice_;
    Voice nextVoice_ = 0;
    int frequency_ = 0;
    uint16_t format_ = 0;
    int channels_ = 0;
};
