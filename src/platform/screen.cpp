#include "platform/screen.h"

#include <SDL.h>

#include <algorithm>

#include "platform/render/display.h"

void Screen::KeepAwake(bool awake) {
    // Harmless before the video subsystem is up: SDL ignores the call then.
    if (awake) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

namespace {
float& Inset() {
    static float pixels = 0;
    return pixels;
}
}  // namespace

void Screen::SetBottomInset(float pixels) {
    Inset() = pixels > 0 ? pixels : 0;
}

float Screen::bottomInset() {
    return Inset();
}

GameArea Screen::gameArea() {
    const Vector2 view = Display::ViewSize();
    if (Inset() <= 0 || view.y <= 0) return {};
    const float scale = std::max(0.0f, view.y - Inset()) / view.y;
    return {(view.x - view.x * scale) / 2, 0, scale};
}
