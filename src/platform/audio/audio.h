#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

class AudioBackend;

// The audio device. Without Init every source plays silently, which is what tests want.
namespace Audio {
// Headless runs stay silent; a window opens SDL_mixer, and falls back to silence (saying so
// once in the log) when no device opens. Returns true when a device plays.
bool Init(bool headless);
void Shutdown();
bool isSilent();

// The player's mix: each source plays at its own volume times the level of its clip's kind, and
// mute silences everything. Playing sources follow a change within the frame.
struct Mix {
    float effects = 1;
    float music = 1;
    bool muted = false;
    bool operator==(const Mix&) const = default;
};
// Levels are clamped to [0, 1].
void SetMix(Mix mix);
const Mix& mix();
float Level(AudioClip::Kind kind);
// Counts the changes of the mix, so sources see that theirs is out of date.
int mixVersion();

// What the silent backend was asked to play, by the game clock: the latest plays, at least the
// last thousand (SilentBackend::kKeptPlays).
struct PlayRecord {
    double time = 0;
    std::string source;
    std::string clip;
    bool operator==(const PlayRecord&) const = default;
};
const std::vector<PlayRecord>& playLog();
void ClearPlayLog();

AudioBackend& backend();
}  // namespace Audio
