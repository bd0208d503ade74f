#include "platform/ui/ui_rect.h"

#include "platform/game_object.h"
#include "platform/screen.h"

Rect UIRect::screenRect() const {
    return Screen::gameArea().ToScreen(viewRect());
}

Rect UIRect::viewRect() const {
    Vector2 origin;
    for (Transform* up = transform().parent(); up != nullptr; up = up->parent()) {
        if (auto* parent = up->gameObject().GetComponent<UIRect>()) {
            const Rect box = parent->viewRect();
            origin = {box.x, box.y};
            break;
        }
    }
    return {origin.x + position.x - pivot.x * size.x, origin.y + position.y - pivot.y * size.y,
            size.x, size.y};
}
