#include "minigames/wheel/point_collider.h"

#include "minigames/wheel/spin_wheel.h"
#include "platform/game_object.h"
#include "platform/render/sprite_renderer.h"

namespace Rotafex {

void PointCollider::Start() {
    if (!pointSprite) pointSprite = gameObject().GetComponent<SpriteRenderer>();
}

void PointCollider::OnCollisionEnter2D(Collider& /*other*/) {
    if (SpinWheel* wheel = SpinWheel::Instance()) wheel->HitStart(pointSprite.get());
}

void PointCollider::OnCollisionExit2D(Collider& /*other*/) {
    if (SpinWheel* wheel = SpinWheel::Instance()) wheel->HitEnd(pointSprite.get());
}

}  // namespace Rotafex
