#include "platform/screen.h"

#include <SDL.h>

void Screen::KeepAwake(bool awake) {
    // Harmless before the video subsystem is up: SDL ignores the call then.
    if (awake) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}
