#pragma once

#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip.h"
#include "platform/behaviour.h"

class AudioClip;

// Plays clips on its object. Playback is timed by the unscaled clock, as the device plays it, so
// isPlaying reads the same with or without an audio device: a clip that does not loop ends when
// its length has passed. Each clip plays at volume times the player's level for its kind
// (Audio::SetMix). Clips are not owned and must outlive the source's playing of them.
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
    // What the device was last told to play clip at: volume, mute and the player's mix.
    float outputVolume() const { return appliedVolume_; }

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

  private:
    struct Playing {
        AudioBackend::Voice voice = AudioBackend::kNoVoice;
        double startedAt = 0;
        float length = 0;
        float volumeScale = 1;
        AudioClip::Kind kind = AudioClip::Kind::Effect;
        bool loops = false;
        bool Over(double now) const { return !loops && now - startedAt >= length; }
    };

    float EffectiveVolume(const Playing& playing) const;
    void ApplyVolume();

    Playing main_;
    bool mainActive_ = false;
    std::vector<Playing> oneShots_;
    // What the voices were last given: the main clip's volume, and what it came from.
    float appliedVolume_ = -1;
    float appliedOwn_ = -1;
    int appliedMix_ = -1;
};
