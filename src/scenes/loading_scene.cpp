#include "scenes/loading_scene.h"

#include "platform/audio/audio_source.h"
#include "platform/physics/box_collider.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "profile/button_click.h"
#include "profile/lobby_x.h"
#include "scenes/profile_prefab.h"
#include "scenes/scene_parts.h"
#include "sounds/sound_bank.h"

namespace {
UIImage& BarPart(const char* name, const char* path, Vector2 size, int order) {
    GameObject& object = CreateGameObject(name);
    auto& rect = object.AddComponent<UIRect>();
    rect.position = {300, 760};
    rect.size = size;
    auto& image = object.AddComponent<UIImage>();
    image.sprite = Sprite::Load(path);
    image.sortingOrder = order;
    return image;
}
}  // namespace

void BuildLoadingScene() {
    using namespace SceneParts;
    MainCamera(Color::FromHex("#1a0a12"));
    Picture("Background", "art/ui/loading_background.svg", kMainView.Point(300, 512), 0);
    // The logo clicks when tapped, the small pleasure of a loading screen.
    SpriteRenderer& logo = Picture("Logo", "art/ui/logo.svg", kMainView.Point(300, 330), 1);
    logo.gameObject().AddComponent<BoxCollider>().size = {7.5f, 3.1f};
    GameObject& clickSound = CreateGameObject("ClickSound");
    auto& source = clickSound.AddComponent<AudioSource>();
    source.playOnAwake = false;
    source.clip = &SoundBank::Get("button");
    logo.gameObject().AddComponent<ButtonClick>().SoundSource = &clickSound;
    BarPart("LoadingFrame", "art/ui/progress_frame.svg", {440, 40}, 0);
    UIImage& fill = BarPart("LoadingBar", "art/ui/progress_fill.svg", {424, 24}, 1);
    fill.type = UIImage::Type::Filled;
    fill.fillAmount = 0;
    Caption("LoadingText", "LOADING", 300, 810, 26, Color::FromHex("#f4d27a"));

    auto& loader = CreateGameObject("LobbyX").AddComponent<LobbyX>();
    loader.profileTemplate = &ProfilePrefab();
    loader.LoadingBar = &fill;
    loader.speed = 40;
}
