#include "platform/audio/silent_backend.h"

#include "platform/audio/audio_clip.h"
#include "platform/time.h"

AudioBackend::Voice SilentBackend::Play(const AudioClip& clip, float, bool,
                                        std::string_view sourceName) {
    log_.push_back({Time::time(), std::string(sourceName), clip.name});
    return next_++;
}
