#include <gtest/gtest.h>

#include "cards/card_fixture.h"
#include "platform/render/render_fixture.h"
#include "platform/time.h"

class CardFlightTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        scene = std::make_unique<CardScene>();
        // Paper white, back blue, pips and index black: what faces the camera shows.
        Fill(*scene->paperTexture, 0, 2, 0xff0000ff);
        Fill(*scene->paperTexture, 2, 4, 0xffffffff);
        Fill(*scene->symbolTexture, 0, 4, 0xff000000);
    }
    static void Fill(Texture2D& texture, int top, int bottom, uint32_t argb) {
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < texture.width(); ++x) texture.SetPixel(x, y, argb);
        texture.Apply();
    }
    std::unique_ptr<CardScene> scene;
};

TEST_F(CardFlightTest, ADealtCardArcsTowardsTheViewerAndTurnsFaceUp) {
    Card& card = scene->Built(scene->Def("A", "Spade", 1));
    card.m_built = true;
    // From engine time 0, so that each moment below is exact.
    Time::Reset();
    card.SetFlyTarget({0, 0, 0}, {2, 0, 0}, 0.5f);
    const struct {
        double at;
        float x, z, turn;
    } poses[] = {
        {0.1, 0.4f, -1.1752f, -180},  // still face down for the first quarter
        {0.25, 1, -2, -180 * (1 - 1 / 9.0f)},
        {0.45, 1.8f, -0.6208f, -180 * (1 - (0.65f / 0.75f) * (0.65f / 0.75f))},
    };
    for (const auto& p : poses) {
        SCOPED_TRACE(p.at);
        Time::Reset();
        Time::Advance(p.at);
        card.Update();
        EXPECT_TRUE(card.m_flying);
        EXPECT_NEAR(card.transform().position().x, p.x, 1e-3f);
        EXPECT_NEAR(card.transform().position().z, p.z, 1e-3f);
        EXPECT_NEAR(card.transform().eulerAngles().y, p.turn, 0.01f);
    }
    Time::Reset();
    Time::Advance(0.5);
    card.Update();
    EXPECT_FALSE(card.m_flying);
    EXPECT_EQ(card.transform().position(), Vector3(2, 0, 0));
    EXPECT_EQ(card.transform().eulerAngles(), Vector3());
}

TEST_F(CardFlightTest, TheFaceShowsWhenItFacesTheViewerAndTheBackWhenTurnedAway) {
    Card& card = scene->Built(scene->Def("A", "Spade", 1));
    card.transform().localScale = {2, 2, 1};
    Frames(1);
    // Paper beside the ace's pip, the pip in the middle.
    EXPECT_EQ(PixelAt(300 + 100, 512), (SDL_Color{255, 255, 255, 255}));
    EXPECT_EQ(PixelAt(300, 512), (SDL_Color{0, 0, 0, 255}));
    const int frontCalls = card.GetComponent<MeshRenderer>()->lastDrawCalls();
    EXPECT_GE(frontCalls, 3);  // one per texture at least: paper, symbol, text
    card.transform().localEulerAngles = {0, 180, 0};
    Frames(1);
    // The back's picture in the middle, the paper rim at the edge.
    EXPECT_EQ(PixelAt(300, 512), (SDL_Color{0, 0, 255, 255}));
    EXPECT_EQ(PixelAt(300 + 125, 512), (SDL_Color{255, 255, 255, 255}));
}
