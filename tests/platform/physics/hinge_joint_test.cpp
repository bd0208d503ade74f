#include <gtest/gtest.h>

#include <algorithm>

#include "platform/physics/physics_fixture.h"

// A bar two units long, level, pinned at its left end: to the world, or to a static post.
class HingeTest : public PhysicsTest {
  protected:
    HingeJoint2D& Bar(bool toPost) {
        bar = &Body("Bar", RigidbodyType2D::Dynamic, {1, 0});
        Box(*bar, {2, 0.1f});
        auto& hinge = bar->AddComponent<HingeJoint2D>();
        hinge.anchor = {-1, 0};
        if (toPost)
            hinge.connectedBody =
                Body("Post", RigidbodyType2D::Static, {0, 0}).GetComponent<Rigidbody2D>();
        return hinge;
    }
    // The lowest and highest joint angle over the frames.
    std::pair<float, float> Swing(HingeJoint2D& hinge, int frames) {
        float low = 0;
        float high = 0;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            low = std::min(low, hinge.jointAngle());
            high = std::max(high, hinge.jointAngle());
        }
        return {low, high};
    }
    GameObject* bar = nullptr;
};

TEST_F(HingeTest, ABarFallsAboutItsPinAndStopsAtItsLimit) {
    HingeJoint2D& hinge = Bar(false);
    hinge.useLimits = true;
    hinge.limits = {-30, 30};
    const auto [low, high] = Swing(hinge, 120);
    EXPECT_GT(low, -31);
    EXPECT_NEAR(hinge.jointAngle(), -30, 1);
    EXPECT_NEAR(bar->transform().eulerAngles().z, -30, 1);
    // The pin holds: the left end stays at the origin.
    const Vector3 pin = bar->transform().TransformPoint({-1, 0, 0});
    EXPECT_NEAR(pin.x, 0, 0.01f);
    EXPECT_NEAR(pin.y, 0, 0.01f);
    // Without limits the same bar swings right down.
    hinge.useLimits = false;
    EXPECT_LT(Swing(hinge, 60).first, -80);
}

TEST_F(HingeTest, TheMotorTurnsTheBarAtItsSpeed) {
    Physics2D::SetGravity({0, 0});
    HingeJoint2D& hinge = Bar(true);
    hinge.useMotor = true;
    hinge.motor = {90, 1000};
    Frames(61);
    EXPECT_NEAR(hinge.jointAngle(), 90, 3);
    EXPECT_NEAR(hinge.jointSpeed(), 90, 1);
}

TEST_F(HingeTest, ASprungFlapKnockedAsideSwingsBackToItsRestAngle) {
    Physics2D::SetGravity({0, 0});
    HingeJoint2D& hinge = Bar(true);
    hinge.useSpring = true;
    hinge.spring = {8, 0.3f, 0};
    Frames(1);
    bar->GetComponent<Rigidbody2D>()->SetAngularVelocity(200);
    // It swings out, back past its rest less far, and settles.
    const auto [low, high] = Swing(hinge, 240);
    EXPECT_GT(high, 10);
    EXPECT_GT(low, -high / 2);
    EXPECT_NEAR(hinge.jointAngle(), 0, 0.5f);
}
