#pragma once

#include <string>
#include <vector>

class AudioBackend;

// The audio device. Without Init every source plays silently, which is what tests want.
namespace Audio {
// Headless runs stay silent; a window opens SDL_mixer, and falls back to silence (saying so
// once in the log) when no device opens. Returns true when a device plays.
bool Init(bool headless);
void Shutdown();
bool isSilent();

// What the silent backend was asked to play, by the game clock.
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
