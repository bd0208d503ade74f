/*
 * These tests run each way an object can leave the scene: after a delay, after its last particle,
 * on a pickup, or at an animation event. Each holds a Ref to the object, which turns false once
 * the object is destroyed, and checks it shortly before and after the expected moment. Sixty
 * frames make one second.
 */
#include <gtest/gtest.h>

#include "effects/anim_exit.h"
#include "effects/delay_destroy.h"
#include "effects/destroy_particle.h"
#include "effects/pickup.h"
#include "platform/animation/animation.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics_fixture.h"
#include "platform/render/particle_system.h"

class RemovalTest : public PhysicsTest {};

TEST_F(RemovalTest, DelayDestroyRemovesItsObjectAfterItsDelay) {
    GameObject& object = CreateGameObject("Confetti");
    object.AddComponent<DelayDestroy>().delay = 1;
    // After destruction only this Ref may be asked; the plain reference `object` would dangle.
    const Ref<GameObject> kept = &object;
    Frames(59);
    EXPECT_TRUE(kept);
    Frames(2);
    EXPECT_FALSE(kept);
}

TEST_F(RemovalTest, DestroyParticleWaitsForTheLastParticle) {
    GameObject& object = CreateGameObject("Burst");
    auto& burst = object.AddComponent<ParticleSystem>();
    burst.loop = false;
    burst.duration = 0.5f;
    burst.startLifetime = 1;
    // With no steady rate and no loop, the five particles of the burst are all there will be.
    burst.emission.rateOverTime = 0;
    burst.bursts = {{0, 5}};
    object.AddComponent<DestroyParticle>();
    const Ref<GameObject> kept = &object;
    Frames(2);
    EXPECT_GT(burst.particleCount(), 0);
    // Emission ends at 0.5 s; the particles last until 1 s.
    Frames(45);
    // 47 frames are about 0.78 s: emission is over, but particles are still alive.
    EXPECT_TRUE(kept);
    Frames(30);
    EXPECT_FALSE(kept);
}

TEST_F(RemovalTest, APickupGoesOnlyToAColliderWithACharacterController) {
    GameObject& star = Body("Star", RigidbodyType2D::Static, {0, 0});
    Box(star, {1, 1});
    star.AddComponent<Pickup>();
    const Ref<GameObject> pickup = &star;
    Frames(1);
    EXPECT_TRUE(star.GetComponent<BoxCollider>()->isTrigger);

    GameObject& rock = Body("Rock", RigidbodyType2D::Dynamic, {0, 2});
    Circle(rock, 0.25f);
    Frames(60);
    // Proves that the rock did reach the star; otherwise the star might have survived for lack of
    // contact.
    EXPECT_EQ(LinesOf("Star").front(), "Star trigger-enter Rock");
    EXPECT_TRUE(pickup);

    GameObject& runner = Body("Runner", RigidbodyType2D::Dynamic, {0, 2});
    Circle(runner, 0.25f);
    // The runner has the rock's shape and start, so this component alone makes the difference.
    runner.AddComponent<CharacterController>();
    Frames(60);
    EXPECT_FALSE(pickup);
}

TEST_F(RemovalTest, AnEventAtTheEndOfItsAnimationHidesTheObject) {
    GameObject& banner = CreateGameObject("Banner");
    banner.AddComponent<AnimExit>();
    AnimationClip pop("Pop", 0.5f);
    pop.SetCurve("", AnimatedProperty::UniformScale(), AnimationCurve::Linear(0, 0, 0.5f, 1));
    // The event finds its handler by this name, so renaming the method means changing the text
    // too.
    pop.AddEvent(0.5f, "OnAnimEnd");
    auto& animation = banner.AddComponent<Animation>();
    animation.AddClip(std::move(pop));
    animation.Play("Pop");
    const Ref<GameObject> kept = &banner;
    Frames(29);
    EXPECT_TRUE(banner.activeSelf());
    Frames(2);
    EXPECT_FALSE(banner.activeSelf());
    // Hidden, not destroyed: the object can be shown again.
    EXPECT_TRUE(kept);
}
