/*
 * Runs whole frames with part of the screen's bottom held back and checks that a button's drawn
 * place and the place it answers move together. The component notes its mapped rectangle in each
 * GUI pass; the test taps the old place, then the noted one, and compares the click counts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/behaviour.h"
#include "platform/debug.h"
#include "platform/engine_fixture.h"
#include "platform/engine_loop.h"
#include "platform/game_object.h"
#include "platform/gui/gui.h"
#include "platform/gui/gui_pass.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/world.h"

namespace {
struct SpinButton : Behaviour {
    Rect drawnAt;
    int clicks = 0;
    void OnGUI() override {
        drawnAt = Gui::ToScreen({100, 100, 200, 50});
        if (Gui::Button({100, 100, 200, 50}, "Spin")) ++clicks;
    }
};
}  // namespace

// With a banner's strip held at the bottom, the GUI pass draws and answers inside the game area:
// a press where the button was without the strip misses it.
TEST(GuiGameAreaTest, TheGameAreaMovesWhereAButtonIsDrawnAndAnswers) {
    Debug::SetQuiet(true);
    EngineLoop::Shutdown();
    auto& button = CreateGameObject("Panel").AddComponent<SpinButton>();
    std::function<void()> next;
    EngineLoop::hooks().input = [&] {
        if (next) next();
        // Each action is used once, so a press is not repeated in the following frame.
        next = nullptr;
    };
    EngineLoop::hooks().gui = [] {
        GuiPass::BeginFrame();
        World::Get().RunGUI();
        GuiPass::EndFrame();
    };
    const auto tap = [&](Vector2 gui) {
        const Vector2 at{gui.x, 1024 - gui.y};
        next = [at] { InputFeed::Press(at); };
        EngineLoop::Frame(1.0 / 60);
        next = [at] { InputFeed::Release(at); };
        EngineLoop::Frame(1.0 / 60);
    };
    Screen::SetBottomInset(64);
    // Inside the button's unshifted rectangle, but left of its new edge at x 112.5. These frames
    // also fill in drawnAt for the second tap.
    tap({105, 102});
    const int missed = button.clicks;
    const Rect drawn = button.drawnAt;
    tap({drawn.x + 5, drawn.y + 5});
    const int clicks = button.clicks;
    // The inset outlasts the test unless it is put back. The results are already in locals, so
    // nothing reads the component after Shutdown.
    Screen::SetBottomInset(0);
    EngineLoop::Shutdown();
    // The strip leaves 1024 - 64 = 960, a scale of 960 / 1024 = 0.9375. The 600 wide view shrinks
    // to 562.5, and half of the 37.5 left over is the 18.75 margin.
    EXPECT_NEAR(drawn.x, 18.75f + 100 * 0.9375f, 1e-3f);
    EXPECT_NEAR(drawn.width, 200 * 0.9375f, 1e-3f);
    EXPECT_EQ(missed, 0);
    EXPECT_EQ(clicks, 1);
}
