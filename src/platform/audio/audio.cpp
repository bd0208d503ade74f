/*
 * Holds the audio state shared by the sources: the output backend and the player's mix. Sources
 * fetch the backend for each operation and get the mixer while a device is open, the silent one
 * otherwise. SetMix doesn't call the sources; it raises a version number that they compare with
 * the one they last applied.
 */
#include "platform/audio/audio.h"

#include <algorithm>
#include <memory>

#include "platform/audio/mixer_backend.h"
#include "platform/audio/silent_backend.h"
#include "platform/debug.h"

namespace {
struct AudioState {
    SilentBackend silent;
    std::unique_ptr<MixerBackend> mixer;
    Audio::Mix mix;
    int mixVersion = 0;
};

// Never destroyed: sources may still stop their voices while the world is torn down at exit.
AudioState& State() {
    static auto* state = new AudioState;
    return *state;
}
}  // namespace

bool Audio::Init(bool headless) {
    auto& state = State();
    // With a mixer already open, a second call returns true and leaves the device alone.
    if (headless || state.mixer) return state.mixer != nullptr;
    state.mixer = MixerBackend::Open();
    if (!state.mixer) Debug::LogWarning("no audio device opened; playing silently");
    return state.mixer != nullptr;
}

void Audio::Shutdown() {
    State().mixer.reset();
}

bool Audio::isSilent() {
    return State().mixer == nullptr;
}

void Audio::SetMix(Mix mix) {
    mix.effects = std::clamp(mix.effects, 0.0f, 1.0f);
    mix.music = std::clamp(mix.music, 0.0f, 1.0f);
    auto& state = State();
    // Compared after clamping, so asking for 1.5 when the level is already 1 leaves the version as
    // it is and sources have nothing to resend.
    if (mix == state.mix) return;
    state.mix = mix;
    ++state.mixVersion;
}

const Audio::Mix& Audio::mix() {
    return State().mix;
}

float Audio::Level(AudioClip::Kind kind) {
    const Mix& mix = State().mix;
    if (mix.muted) return 0;
    return kind == AudioClip::Kind::Music ? mix.music : mix.effects;
}

int Audio::mixVersion() {
    return State().mixVersion;
}

AudioBackend& Audio::backend() {
    auto& state = State();
    // Chosen anew on each call, so after Shutdown calls go to the silent backend and need no check
    // for a missing device.
    if (state.mixer) return *state.mixer;
    return state.silent;
}

const std::vector<Audio::PlayRecord>& Audio::playLog() {
    return State().silent.log();
}

void Audio::ClearPlayLog() {
    State().silent.ClearLog();
}
