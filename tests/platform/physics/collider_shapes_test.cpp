/*
 * Tests how circle and polygon colliders are picked at a world point and how polygon outlines
 * behave in the simulation. The parameterised cases place a scaled disc and a turned L far enough
 * apart that a hit can only come from the shape the case names. The other two tests drop balls
 * onto a static outline: one with many corners, which must hold them, and a concave one, which
 * must let them through and yet stay pickable.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "platform/physics/physics_fixture.h"

namespace {
std::vector<Vector2> RegularPolygon(int corners, float radius) {
    std::vector<Vector2> points;
    for (int i = 0; i < corners; ++i) {
        // Corners run counter-clockwise from (radius, 0). With 20 corners and radius 2, i = 5
        // gives a quarter turn and the point (0, 2).
        const float a =
            2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(corners);
        points.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return points;
}
}  // namespace

struct PickCase {
    const char* name;
    Vector2 point;
    bool inside;
};

// Each kind of collider on a turned and scaled object, picked at world points.
class ColliderPickTest : public PhysicsTest, public ::testing::WithParamInterface<PickCase> {
  protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        GameObject& disc = CreateGameObject("Disc");
        disc.transform().localPosition = {-4, 0, 0};
        disc.transform().localScale = {2, 1, 1};
        auto& circle = disc.AddComponent<CircleCollider>();
        circle.radius = 0.5f;
        circle.offset = {0, 1};
        GameObject& plate = CreateGameObject("Plate");
        plate.transform().localPosition = {4, 0, 0};
        // A quarter turn takes local (x, y) to world (4 - y, x). The notch point (2.5, 1.5) is
        // therefore local (1.5, 1.5), in the L's missing corner, while (2.5, 0.5) is local (0.5,
        // 1.5), inside the arm.
        plate.transform().localEulerAngles = {0, 0, 90};
        // An L: not convex, still picked by its outline.
        plate.AddComponent<PolygonCollider>().points = {{0, 0}, {2, 0}, {2, 1},
                                                        {1, 1}, {1, 2}, {0, 2}};
    }
};

TEST_P(ColliderPickTest, APointPicksTheColliderWhoseOutlineHoldsIt) {
    Collider* hit = Physics2D::OverlapPoint(GetParam().point);
    EXPECT_EQ(hit != nullptr, GetParam().inside);
}

INSTANTIATE_TEST_SUITE_P(
    Points, ColliderPickTest,
    ::testing::Values(PickCase{"DiscCentre", {-4, 1}, true},
                      // The circle follows the larger scale: radius 1 about (-4, 1).
                      PickCase{"DiscStretchedEdge", {-4.9f, 1}, true},
                      PickCase{"DiscAboveItsScaledRadius", {-4, 2.1f}, false},
                      PickCase{"DiscAtItsOrigin", {-4, -0.1f}, false},
                      // Turned a quarter: the L's foot runs up from (4, 0) to (4, 2).
                      PickCase{"PlateFoot", {3.5f, 1.5f}, true},
                      PickCase{"PlateNotch", {2.5f, 1.5f}, false},
                      PickCase{"PlateArm", {2.5f, 0.5f}, true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(PhysicsTest, APolygonOfManyCornersIsSimulatedWhole) {
    GameObject& drum = Body("Drum", RigidbodyType2D::Static, {0, 0});
    // A Box2D polygon holds at most 8 vertices by default, so 20 corners cannot be one shape.
    drum.AddComponent<PolygonCollider>().points = RegularPolygon(20, 2);
    std::vector<float> landedAt;
    for (int i = 0; i < 4; ++i) {
        // Balls dropped onto the top and the flanks land on the outline, on any of its pieces.
        GameObject& ball = Body("Ball" + std::to_string(i), RigidbodyType2D::Dynamic,
                                {-1.5f + static_cast<float>(i), 4});
        Circle(ball, 0.1f).gameObject().GetComponent<ContactRecorder>()->onEnter =
            [&landedAt, &ball](Collider&) {
                landedAt.push_back(std::hypot(Place(ball).x, Place(ball).y));
            };
    }
    Frames(60);
    ASSERT_EQ(landedAt.size(), 4u);
    // The ball's centre stops its radius of 0.1 outside the outline: about 2.1 from the middle at
    // a corner and 2 × cos(9°) + 0.1 = 2.08 at the middle of a side.
    for (float distance : landedAt) EXPECT_NEAR(distance, 2.05f, 0.1f);
}

TEST_F(PhysicsTest, AConcaveOutlineIsLoggedAndLeftOutOfTheSimulationButStillPicked) {
    const auto logFile = std::filesystem::temp_directory_path() / "physics-outline.log";
    ASSERT_TRUE(Debug::OpenLogFile(logFile.string()));
    GameObject& ledge = Body("Ledge", RigidbodyType2D::Static, {0, 0});
    // The corner (0, 0.2) dips below the line between its neighbours at height 1, which makes the
    // outline concave.
    ledge.AddComponent<PolygonCollider>().points = {{-2, 0}, {2, 0}, {2, 1}, {0, 0.2f}, {-2, 1}};
    GameObject& ball = Body("Ball", RigidbodyType2D::Dynamic, {0, 2});
    Circle(ball, 0.1f);
    Frames(60);
    Debug::CloseLogFile();
    std::ifstream in(logFile);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    // Equal first and last positions mean the message occurs at most once; the next check rules
    // out that both are npos.
    EXPECT_EQ(text.find("The collider of Ledge is left out of the physics"),
              text.rfind("The collider of Ledge is left out of the physics"));
    EXPECT_NE(text.find("The collider of Ledge is left out of the physics"), std::string::npos);
    EXPECT_LT(Place(ball).y, -1);
    // At x = 1.5 the sloping top is at 0.2 + 0.75 × 0.8 = 0.8, so a point at height 0.5 lies
    // inside.
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 0.5f}), ledge.GetComponent<Collider>());
}
