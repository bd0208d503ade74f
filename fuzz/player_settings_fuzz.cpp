// The player's settings file: values within their ranges, the defaults for what cannot be used.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "fuzz_check.h"
#include "options/player_settings.h"
#include "platform/debug.h"

namespace {
std::filesystem::path file;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Debug::SetQuiet(true);
    file = std::filesystem::temp_directory_path() /
           ("corvantis-fuzz-" + std::to_string(getpid()) + "-player-settings.json");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    PlayerSettings::Reset();
    PlayerSettings::Load(file);
    const PlayerSettingsValues& values = PlayerSettings::Get();
    Require(values.effectsVolume >= 0 && values.effectsVolume <= 100, "effects are a percent");
    Require(values.musicVolume >= 0 && values.musicVolume <= 100, "music is a percent");
    if (values.window) {
        Require(values.window->width > 0 && values.window->height > 0, "a window has a size");
        Require(std::abs(values.window->x) <= (1 << 20) && std::abs(values.window->y) <= (1 << 20),
                "a window lies within the desktop's arithmetic");
    }
    return 0;
}
