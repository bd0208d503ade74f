#include "platform/audio/silent_backend.h"

#include <cstddef>

#include "platform/audio/audio_clip.h"
#include "platform/time.h"

AudioBackend::Voice SilentBackend::Play(const AudioClip& clip, float /*volume*/, bool /*loop*/,
                                        std::string_view sourceName) {
    // Only the latest plays: a long silent run (headless, or a machine without an audio device)
    // would otherwise grow the log for as long as it plays.
    if (log_.size() >= 2 * kKeptPlays) {
        log_.erase(log_.begin(), log_.begin() + static_cast<std::ptrdiff_t>(kKeptPlays));
    }
    log_.push_back({Time::time(), std::string(sourceName), clip.name});
    return next_++;
}
