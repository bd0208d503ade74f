/*
 * Assembles small decorations from platform components: particle bursts, a fading caption and a
 * collectable star. Particle and star sizes arrive in view pixels and become world units through
 * Pixels, while the caption stays in screen pixels. The two particle effects share one base
 * emitter and then set their own timing and shape. What ends an effect is attached while it is
 * built, so the caller has nothing to clean up.
 */
#include "scenes/scene_effects.h"

#include <memory>

#include "effects/anim_exit.h"
#include "effects/delay_destroy.h"
#include "effects/destroy_particle.h"
#include "effects/pickup.h"
#include "effects/random_look.h"
#include "platform/animation/animation.h"
#include "platform/game_object.h"
#include "platform/physics/circle_collider.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite.h"
#include "platform/ui/ui_text.h"
#include "scenes/scene_parts.h"

namespace SceneEffects {

using SceneParts::Pixels;

namespace {
// Leaves duration, emission, lifetime and size to the caller, who sets them through the returned
// reference.
ParticleSystem& Glints(const std::string& name, Vector3 at, int order) {
    GameObject& object = CreateGameObject(name);
    object.transform().SetPosition(at);
    auto& glints = object.AddComponent<ParticleSystem>();
    glints.sprite = Sprite::Load("art/effects/sparkle.svg");
    glints.sortingOrder = order;
    glints.loop = false;
    glints.colorOverLifetime = {Color::white(), {1, 0.85f, 0.5f, 0}};
    glints.rotationSpeedMin = -90;
    glints.rotationSpeedMax = 90;
    return glints;
}

// A square of the view's pixels in its own x-y plane, its texture upright, facing the camera.
Mesh Square(float sizePx) {
    const float h = Pixels(sizePx) / 2;
    Mesh mesh;
    // Corners run clockwise from the top left as the camera sees them, and v grows downward; the
    // two triangles share the diagonal from corner 0 to corner 2.
    mesh.vertices = {{-h, h, 0}, {h, h, 0}, {h, -h, 0}, {-h, -h, 0}};
    mesh.uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh.SetTriangles({0, 1, 2, 0, 2, 3}, 0);
    return mesh;
}
}  // namespace

void Sparkles(const std::string& name, Vector3 at, Vector2 areaPx, int count, int order) {
    ParticleSystem& glints = Glints(name, at, order);
    glints.duration = 0.2f;
    // With no steady rate, the glints come from the single burst at time 0; maxParticles equals
    // count so that the burst fits whole.
    glints.emission.rateOverTime = 0;
    glints.bursts = {{0, count}};
    glints.startLifetime = 1.1f;
    glints.startSpeedMin = 0.2f;
    glints.startSpeedMax = 1.2f;
    glints.spreadAngle = 180;
    glints.startSize = Pixels(34);
    glints.shapeSize = {Pixels(areaPx.x), Pixels(areaPx.y)};
    glints.maxParticles = count;
    glints.gameObject().AddComponent<DestroyParticle>();
}

void Shimmer(const std::string& name, Vector3 at, float widthPx, float seconds, int order) {
    ParticleSystem& glints = Glints(name, at, order);
    glints.duration = seconds;
    glints.emission.rateOverTime = 14;
    glints.startLifetime = 2.2f;
    glints.startSpeedMin = 0.6f;
    glints.startSpeedMax = 1.6f;
    glints.direction = {0, -1, 0};
    glints.spreadAngle = 25;
    glints.gravity = 0.6f;
    glints.startSize = Pixels(26);
    glints.shapeSize = {Pixels(widthPx), 0};
    // At 14 glints a second living 2.2 seconds, about 31 are alive at once, well under this cap.
    glints.maxParticles = 60;
    // The last glint can be born at `seconds` and still has its lifetime to run: for 1.5 seconds
    // the emitter goes at 1.5 + 2.2 + 0.2 = 3.9.
    glints.gameObject().AddComponent<DelayDestroy>().delay = seconds + glints.startLifetime + 0.2f;
}

void Flash(const std::string& name, const std::string& text, Vector2 centre, int fontSize,
           float seconds, int order) {
    UIText& caption =
        SceneParts::Text(name, text, centre, {560, static_cast<float>(fontSize) * 1.6f}, fontSize,
                         Color::FromHex("#ffd040"), order);
    // Starts transparent, so the caption cannot show at full strength before the clip drives its
    // alpha.
    caption.color.a = 0;
    AnimationClip flash("Flash", seconds);
    // Over 2 seconds the caption is opaque by 0.4, holds until 1.4 and is gone at 2, just as the
    // closing event fires.
    flash.SetCurve(
        "", AnimatedProperty::ColorAlpha<UIText>(),
        AnimationCurve({{0, 0}, {seconds * 0.2f, 1}, {seconds * 0.7f, 1}, {seconds, 0}}));
    flash.AddEvent(seconds, "OnAnimEnd");
    GameObject& object = caption.gameObject();
    object.AddComponent<AnimExit>();
    auto& animation = object.AddComponent<Animation>();
    animation.AddClip(std::move(flash));
    animation.defaultClip = "Flash";
}

GameObject& JewelStar(const std::string& name, Vector3 at, float sizePx, int order) {
    GameObject& object = CreateGameObject(name);
    object.transform().SetPosition(at);
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.mesh = Square(sizePx);
    renderer.sortingOrder = order;
    Material face;
    face.mainTexture = Sprite::Load("art/effects/star.svg");
    // A material of its own for this star, so changing it leaves other stars alone.
    renderer.sharedMaterials = {std::make_shared<Material>(face)};
    auto& look = object.AddComponent<RandomLook>();
    look.randomcolor = true;
    look.colors = {Color::FromHex("#ffd040"), Color::FromHex("#ff5a6e"), Color::FromHex("#6aa8ff"),
                   Color::FromHex("#5ee08a")};
    object.AddComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Static;
    // A little inside the square's half side of 0.5, so the bare corners do not count as a touch.
    object.AddComponent<CircleCollider>().radius = Pixels(sizePx) * 0.4f;
    object.AddComponent<Pickup>();
    return object;
}

}  // namespace SceneEffects
