/*
 * Plays one main clip and any number of overlapping one-shots through the current audio backend.
 * Each play is recorded with its start time and length, and the unscaled clock, not the device,
 * decides when it is over. Changes to volume, mute or the player's mix are noticed in LateUpdate
 * and sent to the voices still on record.
 */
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
    // The old voice ends before the null check, so Play with no clip acts as a stop for the main
    // clip.
    if (mainActive_) backend.Stop(main_.voice);
    mainActive_ = false;
    if (clip == nullptr) return;
    main_ =
        Playing{AudioBackend::kNoVoice, Time::unscaledTime(), clip->length(), 1, clip->kind, loop};
    appliedVolume_ = EffectiveVolume(main_);
    // Remembering what the volume was built from keeps LateUpdate from sending it again until
    // something changes.
    appliedOwn_ = mute ? 0 : volume;
    appliedMix_ = Audio::mixVersion();
    main_.voice = backend.Play(*clip, appliedVolume_, loop, gameObject().name);
    mainActive_ = true;
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
    if (oneShot == nullptr) return;
    const double now = Time::unscaledTime();
    // Ended one-shots are dropped here, so the list doesn't grow with each sound a long-lived
    // source plays.
    std::erase_if(oneShots_, [now](const Playing& p) { return p.Over(now); });
    Playing playing{AudioBackend::kNoVoice, now,  oneShot->length(), volumeScale,
                    oneShot->kind,          false};
    playing.voice =
        Audio::backend().Play(*oneShot, EffectiveVolume(playing), false, gameObject().name);
    oneShots_.push_back(playing);
}

void AudioSource::Stop() {
    AudioBackend& backend = Audio::backend();
    if (mainActive_) backend.Stop(main_.voice);
    mainActive_ = false;
    for (const Playing& p : oneShots_) backend.Stop(p.voice);
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    // mainActive_ stays true after a clip runs out, so the clock has to be asked as well.
    return mainActive_ && !main_.Over(Time::unscaledTime());
}

float AudioSource::time() const {
    if (!isPlaying() || main_.length <= 0) return 0;
    const auto elapsed = static_cast<float>(Time::unscaledTime() - main_.startedAt);
    // Five seconds into a looping clip of two seconds reads 1.
    return main_.loops ? std::fmod(elapsed, main_.length) : elapsed;
}

float AudioSource::EffectiveVolume(const Playing& playing) const {
    // Volume 0.5, scale 0.5 and a music level of 0.8 give 0.2.
    return mute ? 0 : volume * playing.volumeScale * Audio::Level(playing.kind);
}

// Volume and mute are plain fields, so changes reach the device once per frame; so do the
// player's.
void AudioSource::LateUpdate() {
    const float own = mute ? 0 : volume;
    if (own != appliedOwn_ || Audio::mixVersion() != appliedMix_) ApplyVolume();
}

void AudioSource::ApplyVolume() {
    AudioBackend& backend = Audio::backend();
    appliedOwn_ = mute ? 0 : volume;
    appliedMix_ = Audio::mixVersion();
    if (mainActive_) {
        appliedVolume_ = EffectiveVolume(main_);
        backend.SetVolume(main_.voice, appliedVolume_);
    }
    // One-shots keep their own scale and kind, so each volume is worked out again from its record.
    for (const Playing& p : oneShots_) backend.SetVolume(p.voice, EffectiveVolume(p));
}

void AudioSource::OnDisable() {
    Stop();
}
