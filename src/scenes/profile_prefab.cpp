#include "scenes/profile_prefab.h"

#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"
#include "profile/profile_rules.h"
#include "profile/user_data.h"
#include "sounds/sound_bank.h"

namespace {
// The top bar lives far to the side of every scene so that only the profile's camera sees it.
constexpr float kBarOffsetX = 1000;
constexpr float kPixelsPerUnit = 64;

// Game-view pixels (origin top-left) to the profile camera's local world position.
Vector3 At(float px, float py, float z = 0) {
    return {kBarOffsetX + (px - 300) / kPixelsPerUnit, (512 - py) / kPixelsPerUnit, z};
}

GameObject& Child(const char* name, Transform& parent, Vector3 position) {
    GameObject& object = CreateGameObject(name, &parent);
    object.layer = kProfileLayer;
    object.transform().localPosition = position;
    return object;
}

SpriteRenderer& Picture(const char* name, Transform& parent, const char* path, Vector3 position,
                        int order) {
    auto& renderer = Child(name, parent, position).AddComponent<SpriteRenderer>();
    renderer.sprite = Sprite::Load(path);
    renderer.sortingOrder = order;
    return renderer;
}

TextLabel& Label(const char* name, Transform& parent, Vector3 position, float pixels,
                 FontStyle style, Color color) {
    auto& label = Child(name, parent, position).AddComponent<TextLabel>();
    label.fontSize = pixels / kPixelsPerUnit;
    label.style = style;
    label.color = color;
    label.alignment = TextAlignment::Center;
    label.anchor = TextAnchor::MiddleCenter;
    label.outline = true;
    label.sortingOrder = 3;
    return label;
}

void BuildProfile(GameObject& root) {
    root.tag = "Player";
    root.layer = kProfileLayer;
    Transform& top = root.transform();

    auto& camera = Child("ProfileCamera", top, {kBarOffsetX, 0, -10}).AddComponent<Camera>();
    camera.orthographicSize = 8;
    camera.depth = 50;
    camera.clearFlags = CameraClearFlags::Nothing;
    camera.cullingMask = 1 << kProfileLayer;

    Transform& coinInfo = Child("CoinInfo", top, {}).transform();
    Picture("TopBar", coinInfo, "art/ui/top_bar.svg", At(300, 45), 0);
    Picture("CoinPlate", coinInfo, "art/ui/coin_plate.svg", At(150, 45), 1);
    Picture("CoinIcon", coinInfo, "art/ui/coin_icon.svg", At(66, 45), 2);
    auto& coinText =
        Label("Coins", coinInfo, At(168, 46), 30, FontStyle::Digital, Color::FromHex("#ffd86b"));

    Transform& levelInfo = Child("LevelInfo", top, {}).transform();
    Picture("LevelStar", levelInfo, "art/ui/level_star.svg", At(318, 45), 1);
    auto& levelText = Label("Level", levelInfo, At(318, 47), 22, FontStyle::Bold, Color::white());
    Label("LevelCaption", levelInfo, At(318, 80), 13, FontStyle::Bold, Color::FromHex("#e8c26a"))
        .text = "LEVEL";

    Transform& expInfo = Child("ExpInfo", top, {}).transform();
    Picture("ExpFrame", expInfo, "art/ui/exp_bar_frame.svg", At(468, 40), 1);
    // 148.5 is the scale of a full bar: size the fill so that it then spans the 192-px trough.
    auto& bar = Picture("ExpBar", expInfo, "art/ui/exp_bar_fill.svg", At(372, 40), 2);
    bar.drawSize = Vector2{192 / ProfileRules::kFullBarScale / kPixelsPerUnit, 18 / kPixelsPerUnit};
    bar.pivot = {0, 0.5f};
    auto& expText =
        Label("Experience", expInfo, At(468, 70), 15, FontStyle::Bold, Color::FromHex("#f4e3b0"));

    auto& source = root.AddComponent<AudioSource>();
    source.playOnAwake = false;
    auto& profile = root.AddComponent<UserData>();
    profile.coinText = &coinText;
    profile.levelText = &levelText;
    profile.expText = &expText;
    profile.expBar = &bar;
    profile.audioInfo = {{"count_loop", 0.6f, &SoundBank::Get("count_loop")},
                         {"count_end", 0.8f, &SoundBank::Get("count_end")}};
}
}  // namespace

const Prefab& ProfilePrefab() {
    static const Prefab prefab{"UserData", BuildProfile};
    return prefab;
}
