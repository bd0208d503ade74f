/*
 * Checks what GUI controls leave on the screen by reading back pixels of rendered frames. The
 * painter's OnGUI calls the function a test supplies, the GUI hook runs it inside a pass, and the
 * test then compares chosen points with the expected fill or the camera's background. Most points
 * sit near an edge, so that a wrong scale, offset or clip shows. One test counts drawn frames
 * instead, to see that an unchanged GUI costs no redraw.
 */
#include <functional>

#include "platform/behaviour.h"
#include "platform/gui/gui.h"
#include "platform/gui/gui_pass.h"
#include "platform/render/draw_list.h"
#include "platform/render/render_fixture.h"
#include "platform/render/sprite.h"
#include "platform/world.h"

namespace {
class Painter : public Behaviour {
  public:
    std::function<void()> draw;
    void OnGUI() override { draw(); }
};

// The GUI pass drawing into the headless display after the camera's clear.
class GuiDrawTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        // Init takes the renderer's native handle, so the base set-up has to come first; TearDown
        // undoes the two in reverse order.
        ASSERT_TRUE(GuiPass::Init(Renderer::Native()));
        EngineLoop::hooks().gui = [] {
            GuiPass::BeginFrame();
            World::Get().RunGUI();
            GuiPass::EndFrame();
        };
        painter = &CreateGameObject("Painter").AddComponent<Painter>();
    }
    void TearDown() override {
        GuiPass::Shutdown();
        RenderTest::TearDown();
    }

    static GuiStyle Flat(Color fill) {
        // Only the background colour is set, which gives the tests a plain fill to compare with.
        GuiStyle style;
        style.backgroundColor = fill;
        return style;
    }

    // Pixels in the rectangle that are not the camera's background.
    static int Painted(int x0, int y0, int w, int h) {
        int count = 0;
        for (int y = y0; y < y0 + h; ++y) {
            // The far edges are excluded: a width of 300 from x 100 covers 100 to 399.
            for (int x = x0; x < x0 + w; ++x) count += Near(PixelAt(x, y), kBackground) ? 0 : 1;
        }
        return count;
    }

    Painter* painter = nullptr;
};

TEST_F(GuiDrawTest, BoxesFillTheirRectanglesTintedByTheGuiColour) {
    painter->draw = [] {
        Gui::Box({100, 100, 200, 100}, "", Flat({1, 0, 0, 1}));
        // Set after the first box, so that one keeps its red; the white box that follows turns
        // green because the tint multiplies its colour.
        Gui::color = {0, 1, 0, 1};
        Gui::Box({400, 100, 100, 100}, "", Flat(Color::white()));
    };
    Frames(1);
    EXPECT_TRUE(Near(PixelAt(150, 150), {255, 0, 0, 255}));
    // The last pixel inside: the box covers x 100 to 299 and y 100 to 199.
    EXPECT_TRUE(Near(PixelAt(299, 199), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(301, 150), kBackground));
    EXPECT_TRUE(Near(PixelAt(450, 150), {0, 255, 0, 255}));
}

// The GUI is drawn every frame anew, yet the view is sent again only when it looks different.
TEST_F(GuiDrawTest, AGuiAtRestIsNotDrawnAgainButAChangeIs) {
    Color fill{1, 0, 0, 1};
    // The fill is captured by reference, so the assignment further down changes the next frame
    // without a new draw function.
    painter->draw = [&fill] { Gui::Box({100, 100, 200, 100}, "", Flat(fill)); };
    // Lets the picture settle before the count is taken. The ten equal frames must add nothing to
    // it, and the new colour exactly one.
    Frames(2);
    const uint64_t drawn = DrawList::drawnFrames();
    Frames(10);
    EXPECT_EQ(DrawList::drawnFrames(), drawn);
    fill = {0, 0, 1, 1};
    Frames(1);
    EXPECT_EQ(DrawList::drawnFrames(), drawn + 1);
    EXPECT_TRUE(Near(PixelAt(150, 150), {0, 0, 255, 255}));
}

TEST_F(GuiDrawTest, ScaleMatrixScalesWhatIsDrawn) {
    painter->draw = [] {
        Gui::matrix = Matrix4x4::TRS({0, 0, 0}, {0, 0, 0}, {2, 2, 1});
        // Scaled by 2, the box covers 100 to 200 on both axes. The point (95, 95) lies inside the
        // unscaled box and must stay background.
        Gui::Box({50, 50, 50, 50}, "", Flat({1, 0, 0, 1}));
    };
    Frames(1);
    EXPECT_TRUE(Near(PixelAt(195, 195), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(95, 95), kBackground));
}

TEST_F(GuiDrawTest, LabelsDrawTextInsideTheirRectangle) {
    GuiStyle big;
    big.fontSize = 40;
    big.alignment = TextAnchor::MiddleCenter;
    painter->draw = [&big] {
        Gui::Label({100, 300, 300, 80}, "<color=yellow>WIN</color> 500", big);
    };
    Frames(1);
    // A low bar out of 24000 pixels, so it proves that text was drawn without depending on the
    // exact glyph shapes. The strip below starts 10 pixels under the label and must stay empty.
    EXPECT_GT(Painted(100, 300, 300, 80), 300);
    EXPECT_EQ(Painted(100, 390, 300, 40), 0);
}

TEST_F(GuiDrawTest, PictureButtonsDrawTheirSprite) {
    const Sprite* blue = Sprite::Load(SquareSvg("gui_button", "#0000ff", 32));
    GuiStyle bare;
    painter->draw = [blue, &bare] { Gui::Button({100, 500, 100, 100}, blue, bare); };
    Frames(1);
    EXPECT_TRUE(Near(PixelAt(150, 550), {0, 0, 255, 255}));
    // Ten pixels below the button, which ends at y 600.
    EXPECT_TRUE(Near(PixelAt(150, 610), kBackground));
}

TEST_F(GuiDrawTest, GroupsClipTheirChildren) {
    painter->draw = [] {
        Gui::BeginGroup({100, 100, 50, 50});
        // The box asks for 200 pixels but the group ends at 150 on both axes, so (160, 160) is
        // inside the box and still has to be background.
        Gui::Box({0, 0, 200, 200}, "", Flat({1, 0, 0, 1}));
        Gui::EndGroup();
    };
    Frames(1);
    EXPECT_TRUE(Near(PixelAt(140, 140), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(160, 160), kBackground));
}
}  // namespace
