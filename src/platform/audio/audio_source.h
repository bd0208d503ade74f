#pragma once

#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/behaviour.h"

class AudioClip;

// Plays clips on its object. Playback is timed by the game clock, so isPlaying reads the same
// with or without an audio device: a clip that does not loop ends when its length has passed.
// Clips are not owned and must outlive the source's playing of them.
class AudioSource : public Behaviour {
  public:
    ~AudioSource() override;

    const AudioClip* clip = nullptr;
    float volume = 1;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;

    // Starts clip from the beginning, ending what the source played before (one-shots go on).
    void Play();
    // Plays over whatever plays already; does not change clip or isPlaying. Null plays nothing.
    void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1);
    // Ends the clip and every one-shot.
    void Stop();
    bool isPlaying() const;
    // Seconds into clip (wrapped when looping); 0 when stopped.
    float time() const;

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

  private:
    struct Playing {
        AudioBackend::Voice voice = AudioBackend::kNoVoice;
        double startedAt = 0;
        float length = 0;
        float volumeScale = 1;
        bool loops = false;
        bool Over(double now) const { return !loops && now - startedAt >= length; }
    };

    float EffectiveVolume(float scale) const { return mute ? 0 : volume * scale; }
    void ApplyVolume();

    Playing main_;
    bool mainActive_ = false;
    std::vector<Playing> oneShots_;
    float appliedVolume_ = -1;
};
