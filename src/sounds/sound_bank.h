#pragma once

#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"

// The game's sounds, synthesised the first time each one plays and kept for the whole run. An
// unknown name logs an error and gives an empty clip, which plays as nothing.
namespace SoundBank {
const AudioClip& Get(std::string_view name);
const std::vector<std::string_view>& Names();
}  // namespace SoundBank
