#pragma once

#include <string_view>

class AudioClip;

// Where sources send their sound: SDL_mixer in a window, nothing in headless runs. A voice is
// one playing clip; the backend never reports when it ends, sources time that by the game clock.
class AudioBackend {
  public:
    using Voice = int;
    static constexpr Voice kNoVoice = -1;

    virtual ~AudioBackend() = default;
    virtual Voice Play(const AudioClip& clip, float volume, bool loop,
                       std::string_view sourceName) = 0;
    virtual void Stop(Voice voice) = 0;
    virtual void SetVolume(Voice voice, float volume) = 0;
};
