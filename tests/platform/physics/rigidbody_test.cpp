#include <gtest/gtest.h>

#include "platform/physics/physics_fixture.h"
#include "platform/scene_manager.h"

TEST_F(PhysicsTest, DynamicTransformsFollowTheirBodiesAndCanBePlaced) {
    Box(Body("Floor", RigidbodyType2D::Static, {0, 0}), {20, 1});
    GameObject& crate = Body("Crate", RigidbodyType2D::Dynamic, {0, 3});
    // The shape sits on a scaled child below the body's origin: the crate rests on its foot.
    GameObject& foot = Part("Foot", crate.transform(), {0, -1});
    foot.transform().localScale = {2, 0.5f, 1};
    Box(foot, {1, 1});
    crate.transform().localPosition.z = 4;
    Frames(120);
    EXPECT_NEAR(Place(crate).y, 0.5f + 0.25f + 1, 0.03f);
    EXPECT_FLOAT_EQ(crate.transform().position().z, 4);
    // Placing the transform moves the body there; it falls on from the new place.
    crate.transform().localPosition = {5, 6, 4};
    Frames(1);
    EXPECT_NEAR(Place(crate).x, 5, 1e-3f);
    EXPECT_LT(Place(crate).y, 6);
    EXPECT_GT(Place(crate).y, 5.9f);
}

TEST_F(PhysicsTest, AKinematicBodyMovedByItsTransformPushesDynamicOnes) {
    Box(Body("Floor", RigidbodyType2D::Static, {0, 0}), {40, 1});
    GameObject& crate = Body("Crate", RigidbodyType2D::Dynamic, {0, 1});
    Box(crate, {1, 1});
    GameObject& paddle = Body("Paddle", RigidbodyType2D::Kinematic, {-3, 1});
    Box(paddle, {0.5f, 1});
    Frames(60);
    ASSERT_NEAR(Place(crate).x, 0, 1e-3f);
    // Two units a second for two seconds: the paddle reaches the crate after about a second.
    for (int i = 1; i <= 120; ++i) {
        paddle.transform().localPosition.x = -3 + 4.0f * static_cast<float>(i) / 120;
        Frames(1);
    }
    EXPECT_NEAR(Place(paddle).x, 1, 1e-4f);
    EXPECT_NEAR(paddle.GetComponent<Rigidbody2D>()->position().x, 1, 1e-4f);
    EXPECT_GT(Place(crate).x, 1.5f);
    // Left alone, the paddle stops where it was put.
    Frames(30);
    EXPECT_NEAR(Place(paddle).x, 1, 1e-4f);
}

TEST_F(PhysicsTest, AKinematicBodyLeftAloneMovesByItsVelocityAndCarriesItsTransform) {
    GameObject& drum = Body("Drum", RigidbodyType2D::Kinematic, {0, 0});
    auto& body = *drum.GetComponent<Rigidbody2D>();
    body.SetAngularVelocity(90);
    Frames(60);
    EXPECT_NEAR(drum.transform().eulerAngles().z, 90, 0.01f);
    EXPECT_NEAR(Place(drum).y, 0, 1e-5f);
}

TEST_F(PhysicsTest, MovingAStaticFloorWakesWhatRestsOnIt) {
    GameObject& floor = Body("Floor", RigidbodyType2D::Static, {0, 0});
    Box(floor, {10, 1});
    GameObject& ball = Body("Ball", RigidbodyType2D::Dynamic, {0, 1});
    Circle(ball, 0.25f);
    Frames(240);
    ASSERT_TRUE(ball.GetComponent<Rigidbody2D>()->IsSleeping());
    floor.transform().localPosition.y = -2;
    Frames(60);
    EXPECT_NEAR(Place(ball).y, -1.25f, 0.03f);
}

struct GravityCase {
    const char* name;
    Vector2 gravity;
    Vector2 after;  // where a body from the origin is one second later
};

class PhysicsGravityTest : public PhysicsTest, public ::testing::WithParamInterface<GravityCase> {};

TEST_P(PhysicsGravityTest, BodiesFallTheWayTheGravitySettingPoints) {
    const GravityCase c = GetParam();
    GameObject& ball = Body("Ball", RigidbodyType2D::Dynamic, {0, 0});
    Circle(ball, 0.25f);
    Physics2D::SetGravity(c.gravity);
    Frames(60);
    // Box2D's semi-implicit steps fall a little further than the continuous g t² / 2.
    EXPECT_NEAR(Place(ball).x, c.after.x, 0.1f);
    EXPECT_NEAR(Place(ball).y, c.after.y, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Settings, PhysicsGravityTest,
                         ::testing::Values(GravityCase{"None", {0, 0}, {0, 0}},
                                           GravityCase{"Normal", {0, -9.81f}, {0, -4.99f}},
                                           GravityCase{"Sideways", {4, 0}, {2.03f, 0}}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(PhysicsTest, GravityStaysAcrossSceneLoadsAndWakesRestingBodies) {
    EXPECT_EQ(Physics2D::gravity(), Physics2D::kDefaultGravity);
    SceneManager::RegisterScene("Tray", [this] {
        Box(Body("Floor", RigidbodyType2D::Static, {0, 0}), {10, 1});
        Circle(Body("Ball", RigidbodyType2D::Dynamic, {0, 1}), 0.25f);
    });
    Physics2D::SetGravity({0, -2});
    ASSERT_TRUE(SceneManager::LoadImmediately("Tray"));
    EXPECT_EQ(Physics2D::gravity(), (Vector2{0, -2}));
    Frames(300);
    GameObject* ball = GameObject::Find("Ball");
    ASSERT_TRUE(ball->GetComponent<Rigidbody2D>()->IsSleeping());
    // Turned upwards, the ball lifts off the floor it slept on.
    Physics2D::SetGravity({0, 2});
    Frames(30);
    EXPECT_GT(Place(*ball).y, 0.9f);
    EngineLoop::Shutdown();
    EXPECT_EQ(Physics2D::gravity(), Physics2D::kDefaultGravity);
}
