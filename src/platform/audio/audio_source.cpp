#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio.h"
#include "platform/audio/audio_clip.h"
#include "platform/game_object.h"
#include "platform/time.h"

AudioSource::~AudioSource() {
    Stop();
}

void AudioSource::Awake() {
    if (playOnAwake && clip != nullptr) Play();
}

void AudioSource::Play() {
    AudioBackend& backend = Audio::backend();
    if (mainActive_) backend.Stop(main_.voice);
    mainActive_ = false;
    if (clip == nullptr) return;
    main_ = Playing{backend.Play(*clip, EffectiveVolume(1), loop, gameObject().name), Time::time(),
                    clip->length(), 1, loop};
    mainActive_ = true;
    appliedVolume_ = EffectiveVolume(1);
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
    if (oneShot == nullptr) return;
    const double now = Time::time();
    std::erase_if(oneShots_, [now](const Playing& p) { return p.Over(now); });
    oneShots_.push_back(Playing{
        Audio::backend().Play(*oneShot, EffectiveVolume(volumeScale), false, gameObject().name),
        now, oneShot->length(), volumeScale, false});
}

void AudioSource::Stop() {
    AudioBackend& backend = Audio::backend();
    if (mainActive_) backend.Stop(main_.voice);
    mainActive_ = false;
    for (const Playing& p : oneShots_) backend.Stop(p.voice);
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    return mainActive_ && !main_.Over(Time::time());
}

float AudioSource::time() const {
    if (!isPlaying() || main_.length <= 0) return 0;
    const auto elapsed = static_cast<float>(Time::time() - main_.startedAt);
    return main_.loops ? std::fmod(elapsed, main_.length) : elapsed;
}

// Volume and mute are plain fields, so changes reach the device once per frame.
void AudioSource::LateUpdate() {
    if (EffectiveVolume(1) != appliedVolume_) ApplyVolume();
}

void AudioSource::ApplyVolume() {
    AudioBackend& backend = Audio::backend();
    appliedVolume_ = EffectiveVolume(1);
    if (mainActive_) backend.SetVolume(main_.voice, appliedVolume_);
    for (const Playing& p : oneShots_) backend.SetVolume(p.voice, EffectiveVolume(p.volumeScale));
}

void AudioSource::OnDisable() {
    Stop();
}
