#include "platform/render/line_renderer.h"

#include <gtest/gtest.h>

#include "platform/render/render_fixture.h"

class LineRendererTest : public RenderTest {
  protected:
    LineRenderer& Line(std::vector<Vector3> points, float width) {
        GameObject& object = CreateGameObject("line");
        auto& line = object.AddComponent<LineRenderer>();
        line.positions = std::move(points);
        line.SetWidth(width, width);
        line.material.color = {1, 1, 0, 1};
        return line;
    }
    static constexpr SDL_Color kYellow{255, 255, 0, 255};
};

TEST_F(LineRendererTest, CoversItsWidthAlongItsLength) {
    // From 2 units left to 2 right of the centre, a quarter unit (16 px) wide.
    Line({{-2, 0, 0}, {2, 0, 0}}, 0.25f);
    Frames(1);
    EXPECT_EQ(PixelAt(300, 512), kYellow);
    EXPECT_EQ(PixelAt(180, 518), kYellow);
    EXPECT_EQ(PixelAt(420, 506), kYellow);
    EXPECT_EQ(PixelAt(300, 522), kBackground);
    EXPECT_EQ(PixelAt(300, 501), kBackground);
    // Round ends reach half the width past the end points, no further.
    EXPECT_EQ(PixelAt(300 + 128 + 6, 512), kYellow);
    EXPECT_EQ(PixelAt(300 + 128 + 10, 512), kBackground);
}

TEST_F(LineRendererTest, VLineHasAFilledCorner) {
    Line({{-2, 2, 0}, {0, -2, 0}, {2, 2, 0}}, 0.5f);
    Frames(1);
    // Just below the bottom point, inside the mitre, and the middle of each arm.
    EXPECT_EQ(PixelAt(300, 512 + 128 + 10), kYellow);
    EXPECT_EQ(PixelAt(300 - 64, 512), kYellow);
    EXPECT_EQ(PixelAt(300 + 64, 512), kYellow);
    EXPECT_EQ(PixelAt(300, 512), kBackground);
}

TEST_F(LineRendererTest, LocalPointsFollowTheObjectAndWidthTapers) {
    auto& line = Line({{0, 0, 0}, {0, 4, 0}}, 0);
    line.useWorldSpace = false;
    line.numCapVertices = 0;
    line.SetWidth(1, 0.1f);
    line.transform().localPosition = {-3, -2, 0};
    Frames(1);
    // Near the start (2 units below the centre, 3 left) it is almost a unit wide.
    EXPECT_EQ(PixelAt(300 - 192 + 28, 512 + 128 - 4), kYellow);
    // Near the end it is thin.
    EXPECT_EQ(PixelAt(300 - 192 + 28, 512 - 128 + 4), kBackground);
    EXPECT_EQ(PixelAt(300 - 192, 512 - 128 + 4), kYellow);
}

TEST_F(LineRendererTest, SetPositionGrowsTheLine) {
    auto& line = Line({}, 0.1f);
    line.SetPosition(1, {1, 2, 3});
    EXPECT_EQ(line.positionCount(), 2);
    EXPECT_EQ(line.GetPosition(1), (Vector3{1, 2, 3}));
    EXPECT_EQ(line.GetPosition(7), Vector3::zero());
}
