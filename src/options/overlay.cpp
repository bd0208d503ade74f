/*
 * Shows and hides whole screens by switching their root object on and off, and picks the topmost
 * of those shown.
 */
#include "options/overlay.h"

#include "platform/game_object.h"

void Overlay::Show() {
    if (onShow) onShow();
    gameObject().SetActive(true);
}

void Overlay::Hide() {
    gameObject().SetActive(false);
}

bool Overlay::shown() const {
    return gameObject().activeSelf();
}

Overlay* Overlay::Top(const std::vector<Ref<Overlay>>& overlays) {
    Overlay* top = nullptr;
    for (const Ref<Overlay>& overlay : overlays) {
        // Empty refs are skipped, and of equal orders the first listed wins.
        if (overlay && overlay->shown() && (top == nullptr || overlay->order > top->order))
            top = overlay.get();
    }
    return top;
}
