#include "minigames/race/track_manager.h"

#include "platform/game_object.h"
#include "platform/render/sprite_renderer.h"

void TrackManager::Start() {
    trackWidth = 0;
    if (transform().childCount() == 0) return;
    const Vector3 first = transform().GetChild(0)->localPosition;
    float x = first.x;
    for (Transform* segment : transform().children()) {
        segment->localPosition = {x, first.y, 0};
        const auto* sprite = segment->gameObject().GetComponent<SpriteRenderer>();
        const float width = sprite != nullptr ? sprite->bounds().size.x : 0;
        x += width;
        trackWidth += width;
    }
}
