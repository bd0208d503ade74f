// The gamepad's focus over what a press can reach, driven through the input feed's pad buttons.
#include "platform/ui/pad_focus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gui/gui.h"
#include "platform/input.h"
#include "platform/physics/box_collider.h"
#include "platform/render/pointer_fixture.h"
#include "platform/ui/focusable.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"

namespace {
struct MouseLog : Behaviour {
    std::vector<std::string>* log = nullptr;
    void OnMouseDown() override { log->push_back(gameObject().name + " down"); }
    void OnMouseUp() override { log->push_back(gameObject().name + " up"); }
};

struct GuiOk : Behaviour {
    std::vector<std::string>* log = nullptr;
    void OnGUI() override {
        if (Gui::Button({240, 900, 120, 50}, "OK")) log->push_back("OK click");
    }
};

// The engine loop with the focus and the pointer dispatch in its input step, as the game wires
// them. The main camera shows 64 pixels a unit around the view's middle (300, 512).
class PadFocusTest : public PointerRenderTest {
  protected:
    void BeforePointer() override { PadFocus::Update(); }
    GameObject& Box(const std::string& name, Vector3 at, bool preferred = false,
                    Vector2 size = {1, 1}) {
        GameObject& object = CreateGameObject(name);
        object.transform().localPosition = at;
        object.AddComponent<BoxCollider>().size = size;
        object.AddComponent<MouseLog>().log = &log;
        object.AddComponent<Focusable>().preferred = preferred;
        return object;
    }
    // The button pressed on one frame and let go on the next.
    void Press(PadButton button) {
        feed = [button] { InputFeed::ButtonDown(button); };
        Frames(1);
        feed = [button] { InputFeed::ButtonUp(button); };
        Frames(1);
    }
    // The ring's middle, in view pixels.
    static void ExpectRingAt(Vector2 at) {
        const auto ring = PadFocus::shown();
        ASSERT_TRUE(ring.has_value());
        EXPECT_NEAR(ring->center().x, at.x, 0.01f);
        EXPECT_NEAR(ring->center().y, at.y, 0.01f);
    }

    std::vector<std::string> log;
};

TEST_F(PadFocusTest, TheFirstMoveShowsThePreferredOneThenMovesAndAPressesLikeATap) {
    Box("Left", {-2, 0, 0});
    Box("Middle", {0, 0, 0}, true);
    Box("Right", {2, 0, 0});
    Frames(1);
    EXPECT_FALSE(PadFocus::shown());
    Press(PadButton::Right);
    ExpectRingAt(Vector2(300, 512));
    Press(PadButton::Right);
    const auto ring = PadFocus::shown();
    ASSERT_TRUE(ring);
    EXPECT_NEAR(ring->x, 396, 0.01f);
    EXPECT_NEAR(ring->y, 480, 0.01f);
    EXPECT_NEAR(ring->width, 64, 0.01f);
    EXPECT_NEAR(ring->height, 64, 0.01f);
    // Nothing further right: it stays.
    Press(PadButton::Right);
    ExpectRingAt(Vector2(428, 512));
    EXPECT_TRUE(log.empty());
    Press(PadButton::A);
    EXPECT_EQ(log, (std::vector<std::string>{"Right down", "Right up"}));
}

TEST_F(PadFocusTest, EachWayGoesToTheNearestThatWayASideStepCountingTwice) {
    //   Far                 (4, 2)
    //   Up      (0, 1.5)
    //   Left (-2, 0)  Start (0, 0)  Near (1.5, 0.5)
    //   Down    (0.5, -2)
    Box("Start", {0, 0, 0}, true);
    Box("Up", {0, 1.5f, 0});
    Box("Left", {-2, 0, 0});
    Box("Near", {1.5f, 0.5f, 0});
    Box("Far", {4, 2, 0});
    Box("Down", {0.5f, -2, 0});
    struct Move {
        PadButton way;
        const char* to;
    };
    const Move moves[] = {
        {PadButton::Right, "Near"},
        {PadButton::Right, "Far"},
        {PadButton::Down, "Near"},
        {PadButton::Left, "Start"},
        {PadButton::Up, "Up"},
        {PadButton::Down, "Start"},
        {PadButton::Down, "Down"},
        // Start lies a little ahead and a step aside, Left further ahead and as far aside.
        {PadButton::Left, "Start"},
        {PadButton::Left, "Left"},
    };
    Press(PadButton::Down);  // shows the ring on Start
    for (const Move& move : moves) {
        Press(move.way);
        const auto point = ScreenPointOfObject(move.to);
        ASSERT_TRUE(point);
        SCOPED_TRACE(move.to);
        ExpectRingAt({point->x, 1024 - point->y});
    }
}

TEST_F(PadFocusTest, WhatABackdropCoversIsOutOfReachUntilItGoes) {
    Box("Spin", {0, -3, 0}, true);
    Box("Lines", {-2, -3, 0});
    Press(PadButton::Left);
    Press(PadButton::Left);
    ExpectRingAt(Vector2(172, 704));
    // A panel: its backdrop in front of the machine takes every press but its own button's.
    GameObject& panel = CreateGameObject("Panel");
    panel.transform().localPosition = {0, 0, -1};
    panel.AddComponent<BoxCollider>().size = {20, 20};
    GameObject& close = Box("Close", {0, 2, -2});
    close.transform().SetParent(&panel.transform());
    Frames(1);
    ExpectRingAt(Vector2(300, 384));
    // Left of Close lies nothing the pointer can reach.
    Press(PadButton::Left);
    ExpectRingAt(Vector2(300, 384));
    panel.SetActive(false);
    Frames(1);
    ExpectRingAt(Vector2(300, 704));
}

TEST_F(PadFocusTest, RetainedAndGuiButtonsTakeTheFocusWithoutAMark) {
    GameObject& widget = CreateGameObject("Retained");
    auto& rect = widget.AddComponent<UIRect>();
    rect.position = {300, 200};
    rect.size = {120, 60};
    widget.AddComponent<UIImage>();
    auto& button = widget.AddComponent<UIButton>();
    button.onClick.AddListener([this] { log.emplace_back("Retained click"); });
    CreateGameObject("Gui").AddComponent<GuiOk>().log = &log;
    Frames(1);
    // With nothing preferred, the first in reading order.
    Press(PadButton::Down);
    ExpectRingAt(Vector2(300, 200));
    Press(PadButton::A);
    Press(PadButton::Down);
    ExpectRingAt(Vector2(300, 925));
    Press(PadButton::A);
    EXPECT_EQ(log, (std::vector<std::string>{"Retained click", "OK click"}));
    // One that cannot be pressed is passed over.
    button.interactable = false;
    Press(PadButton::Up);
    ExpectRingAt(Vector2(300, 925));
}

TEST_F(PadFocusTest, APointerPressHidesTheRingAndTheNextPressStartsFromThePreferredOne) {
    Box("Spin", {0, 0, 0}, true);
    Box("Bet", {2, 0, 0});
    Press(PadButton::Right);
    Press(PadButton::Right);
    ExpectRingAt({428, 512});
    feed = [] { InputFeed::Press({30, 30}); };
    Frames(1);
    EXPECT_FALSE(PadFocus::shown());
    Press(PadButton::A);
    EXPECT_EQ(log, (std::vector<std::string>{"Spin down", "Spin up"}));
}
}  // namespace
