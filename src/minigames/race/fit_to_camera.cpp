#include "minigames/race/fit_to_camera.h"

#include "minigames/race/race_rules.h"
#include "platform/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"

void FitToCamera::Awake() {
    Camera* camera = Camera::main();
    if (!BgSprite || BgSprite->sprite == nullptr || !BgSprite->sprite->valid() || camera == nullptr)
        return;
    const race::BackgroundFit fit =
        race::FitBackground(BgSprite->sprite->worldSize(), camera->orthographicSize,
                            Display::ViewSize(), camera->transform().position());
    transform().localScale = {fit.scale, fit.scale, 1};
    transform().SetPosition(fit.position);
}
