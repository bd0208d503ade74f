/*
 * Checks circle geometry against one shared circle that spans -1 to 3 on both axes, so the
 * expected points can be worked out by hand. The queries need no engine; only the drawing test
 * uses the fixture, for a line renderer, and it draws a copy of the shared constant.
 */
#include "minigames/race/sphere2.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine_fixture.h"
#include "platform/game_object.h"
#include "platform/render/line_renderer.h"

namespace {

// A circle of radius 2 around (1, 1).
const Sphere2 kCircle{{1, 1}, 2, {}};

// The signed distance is the distance to the centre less the radius: 4 - 2 = 2 at (1, 5), and -2
// at the centre. Two circles that just touch count as intersecting: the centres are 5 apart and
// the radii add up to 2 + 3 = 5.
TEST(Sphere2Test, InsideAndDistanceCountTheRimAsInside) {
    EXPECT_TRUE(kCircle.IsInside({1, 1}));
    EXPECT_TRUE(kCircle.IsInside({3, 1}));
    EXPECT_FALSE(kCircle.IsInside({3.01f, 1}));
    EXPECT_FLOAT_EQ(kCircle.SignedDistance({1, 5}), 2);
    EXPECT_FLOAT_EQ(kCircle.SignedDistance({1, 1}), -2);
    EXPECT_TRUE(kCircle.IsIntersectsAnotherSphere({{6, 1}, 3, {}}));
    EXPECT_FALSE(kCircle.IsIntersectsAnotherSphere({{6.1f, 1}, 3, {}}));
}

TEST(Sphere2Test, ASegmentMeetsTheCircleWhereItFirstReachesIt) {
    struct Case {
        const char* name;
        Vector2 p1, p2;
        bool meets;
        Vector2 at;
    };
    // A segment that starts inside meets the circle at its own start, not where it leaves. The one
    // pointing away would hit if it were extended backwards, and the last has no length at all, so
    // it has no direction to divide by.
    const Case cases[] = {
        {"through from the left", {-5, 1}, {5, 1}, true, {-1, 1}},
        {"through from above", {1, 9}, {1, -9}, true, {1, 3}},
        {"starting inside", {1, 2}, {9, 2}, true, {1, 2}},
        {"stopping short", {-5, 1}, {-1.5f, 1}, false, {}},
        {"passing beside", {-5, 3.5f}, {5, 3.5f}, false, {}},
        {"pointing away", {-2, 1}, {-9, 1}, false, {}},
        {"a point on the rim", {3, 1}, {3, 1}, true, {3, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No case expects 99, so an output left unwritten on a hit fails the comparison.
        Vector2 at{99, 99};
        EXPECT_EQ(kCircle.IsLineIntersects(c.p1, c.p2, at), c.meets);
        if (c.meets) {
            EXPECT_NEAR(at.x, c.at.x, 1e-4f);
            EXPECT_NEAR(at.y, c.at.y, 1e-4f);
        }
    }
}

TEST(Sphere2Test, TheClosestRimPointAndWhichSideThePointIsOn) {
    struct Case {
        Vector2 point;
        Vector2 rim;
        float sign;
    };
    // A point on the rim gets sign 1, like one outside, although IsInside counts it as inside. The
    // centre is equally far from the whole rim; the expected answer there is the rim point along
    // positive x.
    for (const Case c : {Case{{1, 7}, {1, 3}, 1}, Case{{0, 1}, {-1, 1}, -1},
                         Case{{3, 1}, {3, 1}, 1}, Case{{1, 1}, {3, 1}, -1}}) {
        Vector2 rim;
        float sign = 0;
        kCircle.ClosestSurfacePoint(c.point, rim, sign);
        EXPECT_NEAR(rim.x, c.rim.x, 1e-5f) << c.point.x << "," << c.point.y;
        EXPECT_NEAR(rim.y, c.rim.y, 1e-5f) << c.point.x << "," << c.point.y;
        EXPECT_EQ(sign, c.sign) << c.point.x << "," << c.point.y;
    }
}

class Sphere2DrawTest : public EngineTest {};

TEST_F(Sphere2DrawTest, DrawOutlinesTheCircleAsAClosedLine) {
    auto& line = CreateGameObject("Outline").AddComponent<LineRenderer>();
    Sphere2 circle = kCircle;
    circle.Draw(line, 12);
    // Twelve sides take thirteen points, the last repeating the first to close the outline.
    ASSERT_EQ(line.positionCount(), 13);
    EXPECT_EQ(line.GetPosition(0), line.GetPosition(12));
    for (int i = 0; i < 13; ++i) {
        const Vector3 p = line.GetPosition(i);
        EXPECT_NEAR(std::hypot(p.x - 1, p.y - 1), 2, 1e-4f) << i;
    }
}

}  // namespace
