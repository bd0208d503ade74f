#include "scenes/race_horse.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "minigames/race/horse_roster.h"
#include "platform/animation/animator.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"

namespace {
// The horse's art is drawn at 96 pixels per world unit, the race camera's scale.
constexpr float kArtPixelsPerUnit = 96;
constexpr float kStrideSeconds = 0.8f;
constexpr int kKeysPerStride = 16;

enum class Tint { Coat, FarCoat, Silks, None };

// A part's art, its pivot (fractions from the bottom-left), where that pivot sits in its
// parent (pixels from the parent's pivot, y down as the art is drawn) and its drawing order.
struct Part {
    const char* name;
    const char* art;
    Vector2 pivot;
    Vector2 at;
    int order;
    Tint tint;
};

Color TintOf(Tint tint, const HorseLook& look) {
    switch (tint) {
        case Tint::Coat:
            return look.coat;
        case Tint::FarCoat:
            return {look.coat.r * 0.72f, look.coat.g * 0.72f, look.coat.b * 0.72f, 1};
        case Tint::Silks:
            return look.silks;
        case Tint::None:
            break;
    }
    return Color::white();
}

GameObject& AddPart(const Part& part, Transform& parent, const HorseLook& look, int base) {
    GameObject& object = CreateGameObject(part.name, &parent);
    object.transform().localPosition = {part.at.x / kArtPixelsPerUnit,
                                        -part.at.y / kArtPixelsPerUnit, 0};
    auto& renderer = object.AddComponent<SpriteRenderer>();
    renderer.sprite = Sprite::Load(part.art, kArtPixelsPerUnit);
    renderer.pivot = part.pivot;
    renderer.sortingOrder = base + part.order;
    renderer.color = TintOf(part.tint, look);
    return object;
}

// A leg: the upper part at its joint on the body, the lower part at the knee or hock.
struct Leg {
    const char* name;
    bool front;
    bool near;
    Vector2 joint;
    float phase;
};

const Vector2 kFrontUpperPivot{0.5f, 0.6333f}, kFrontLowerPivot{0.35f, 0.8571f};
const Vector2 kHindUpperPivot{0.55f, 0.5833f}, kHindLowerPivot{0.3636f, 0.8372f};
constexpr float kFrontKnee = 32, kHindHock = 38;

// The four legs of the gallop, the far ones behind the body and a shade darker. Their phases
// in the stride make the four-beat rhythm: far hind, near hind, far fore, near fore.
const std::vector<Leg>& Legs() {
    static const std::vector<Leg> legs = {
        {"FarHind", false, false, {-35, -2}, 0.0f},
        {"FarFront", true, false, {35, 2}, 0.45f},
        {"NearHind", false, true, {-40, 0}, 0.1f},
        {"NearFront", true, true, {30, 4}, 0.55f},
    };
    return legs;
}

void AddLeg(const Leg& leg, Transform& body, const HorseLook& look, int base, int order) {
    const Tint tint = leg.near ? Tint::Coat : Tint::FarCoat;
    const std::string upperName = std::string(leg.name) + "Upper";
    const Part upper{
        upperName.c_str(),
        leg.front ? "art/race/horse_leg_front_upper.svg" : "art/race/horse_leg_hind_upper.svg",
        leg.front ? kFrontUpperPivot : kHindUpperPivot,
        leg.joint,
        order,
        tint};
    GameObject& top = AddPart(upper, body, look, base);
    const Part lower{
        "Lower",
        leg.front ? "art/race/horse_leg_front_lower.svg" : "art/race/horse_leg_hind_lower.svg",
        leg.front ? kFrontLowerPivot : kHindLowerPivot,
        {0, leg.front ? kFrontKnee : kHindHock},
        order + 1,
        tint};
    AddPart(lower, top.transform(), look, base);
}

// A looping curve through evenly spaced keys of a function of the stride's phase (0 to 1).
AnimationCurve Stride(const std::function<float(float)>& value) {
    std::vector<Keyframe> keys;
    for (int k = 0; k <= kKeysPerStride; ++k) {
        const float phase = static_cast<float>(k) / kKeysPerStride;
        keys.push_back({phase * kStrideSeconds, value(phase)});
    }
    return AnimationCurve(std::move(keys), AnimationCurve::Interpolation::Smooth);
}

float Turn(float phase) {
    return 2 * std::numbers::pi_v<float> * phase;
}

AnimationClip Gallop() {
    using AnimatedProperty::Axis;
    AnimationClip run("Run", kStrideSeconds, WrapMode::Loop);
    run.SetCurve("Body", AnimatedProperty::LocalPosition(Axis::Y),
                 Stride([](float u) { return 3 / kArtPixelsPerUnit * std::cos(Turn(u)); }));
    run.SetCurve("Body/Tail", AnimatedProperty::LocalEulerAngles(Axis::Z),
                 Stride([](float u) { return 8 * std::sin(Turn(u) + 1); }));
    for (const Leg& leg : Legs()) {
        const std::string upper = std::string("Body/") + leg.name + "Upper";
        // The leg reaches forward (a positive turn) and pushes back; the joint below folds while
        // the leg swings forward off the ground, the knee backwards and the hock forwards.
        const float middle = leg.front ? 5 : -5;
        const float reach = leg.front ? 32 : 28;
        const float fold = leg.front ? -75 : 55;
        const float phase = leg.phase;
        run.SetCurve(upper, AnimatedProperty::LocalEulerAngles(Axis::Z),
                     Stride([=](float u) { return middle + reach * std::cos(Turn(u + phase)); }));
        run.SetCurve(
            upper + "/Lower", AnimatedProperty::LocalEulerAngles(Axis::Z),
            Stride([=](float u) { return fold * std::max(0.0f, -std::sin(Turn(u + phase))); }));
    }
    return run;
}
}  // namespace

void BuildRaceHorse(GameObject& root, const HorseLook& look, int sortingBase) {
    Transform& body = CreateGameObject("Body", &root.transform()).transform();
    const Vector2 middle{0.4024f, 0.3077f};
    int order = 0;
    for (const Leg& leg : Legs()) {
        AddLeg(leg, body, look, sortingBase, order);
        order += 2;
    }
    const std::vector<Part> parts = {
        {"Tail", "art/race/horse_tail.svg", {0.875f, 0.8571f}, {-58, -16}, 8, Tint::None},
        {"Torso", "art/race/horse_body.svg", middle, {}, 9, Tint::Coat},
        {"Mane", "art/race/horse_mane.svg", middle, {}, 10, Tint::None},
        {"Cloth", "art/race/horse_cloth.svg", {0.5238f, 0.1176f}, {}, 11, Tint::Silks},
        {"JockeyRest", "art/race/jockey_rest.svg", middle, {}, 12, Tint::None},
        {"JockeySilks", "art/race/jockey_silks.svg", middle, {}, 13, Tint::Silks},
        {"JockeyCap", "art/race/jockey_cap.svg", middle, {}, 14, Tint::Silks},
    };
    for (const Part& part : parts) AddPart(part, body, look, sortingBase);

    auto& animator = root.AddComponent<Animator>();
    animator.AddState(Gallop());
    animator.defaultState = "Run";
    // Still until the race gives it a pace.
    animator.speed = 0;
}
