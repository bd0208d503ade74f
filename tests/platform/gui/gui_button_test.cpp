/*
 * Drives immediate-mode GUI controls through whole engine frames and checks when and where they
 * answer. A component's OnGUI calls a replaceable draw function, the input hook plays whatever is
 * planned for the current frame number, and the GUI hook wraps the world's OnGUI calls in one
 * pass. A frame's input is thus in place before its controls are drawn, and a click is recorded
 * with the number of the frame that saw it. The last tests check the state a pass resets and the
 * mapping of rectangles.
 */
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>

#include "platform/behaviour.h"
#include "platform/engine_fixture.h"
#include "platform/game_object.h"
#include "platform/gui/gui.h"
#include "platform/gui/gui_pass.h"
#include "platform/input.h"
#include "platform/input_player.h"
#include "platform/render/display.h"
#include "platform/time.h"
#include "platform/world.h"

namespace {
constexpr float kViewHeight = 1024;

// GUI positions have the origin top-left, the input feed's bottom-left.
Vector2 Screen(float x, float guiY) {
    // With a view 1024 high, Screen(150, 120) becomes {150, 904}.
    return {x, kViewHeight - guiY};
}

class Buttons : public Behaviour {
  public:
    // Must be set before the first frame, because calling an empty std::function throws
    // std::bad_function_call.
    std::function<void()> draw;
    void OnGUI() override { draw(); }
};

class GuiButtonTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        buttons = &CreateGameObject("Panel").AddComponent<Buttons>();
        // The default panel answers for x from 100 up to 300 and y from 100 up to 150; a test that
        // needs other controls assigns its own draw function.
        buttons->draw = [this] {
            if (Gui::Button({100, 100, 200, 50}, "Spin")) clicks.push_back(frame);
        };
        EngineLoop::hooks().input = [this] {
            if (auto found = feed.find(frame); found != feed.end()) found->second();
        };
        // The pass has to be open while OnGUI runs, so the world's GUI call sits between
        // BeginFrame and EndFrame.
        EngineLoop::hooks().gui = [] {
            GuiPass::BeginFrame();
            World::Get().RunGUI();
            GuiPass::EndFrame();
        };
    }

    void Run(int count) {
        // The counter goes up after the frame returns, so the hooks and draw see the index of the
        // frame in progress. It carries on over several calls: Run(5) followed by Run(2) covers
        // frames 0 to 4, then 5 and 6. The base fixture's Frames leaves it alone, so the feed
        // would get out of step.
        for (int i = 0; i < count; ++i, ++frame) EngineLoop::Frame(kStep);
    }

    Buttons* buttons = nullptr;
    // Holds one function per frame, so actions that share a frame must share a function, in the
    // order they should happen.
    std::map<int, std::function<void()>> feed;
    std::vector<int> clicks;
    int frame = 0;
};

TEST_F(GuiButtonTest, ClickNeedsPressAndReleaseOverTheButton) {
    struct Case {
        const char* name;
        Vector2 press, release;
        bool clicks;
    };
    const Case cases[] = {
        {"inside", Screen(150, 120), Screen(160, 130), true},
        {"released outside", Screen(150, 120), Screen(150, 300), false},
        {"pressed outside", Screen(150, 300), Screen(150, 120), false},
        {"both outside", Screen(50, 50), Screen(50, 50), false},
        {"right edge is outside", Screen(300, 120), Screen(300, 120), false},
    };
    // All cases share one panel and one running frame count, so the feed is keyed relative to the
    // current frame: the first case presses in frame 0 and releases in 1, the second in 3 and 4.
    // The third frame of each run would show a click reported late or twice.
    for (const Case& c : cases) {
        clicks.clear();
        feed = {{frame, [p = c.press] { InputFeed::Press(p); }},
                {frame + 1, [r = c.release] { InputFeed::Release(r); }}};
        const int releaseFrame = frame + 1;
        Run(3);
        if (c.clicks) {
            EXPECT_EQ(clicks, std::vector<int>{releaseFrame}) << c.name;
        } else {
            EXPECT_TRUE(clicks.empty()) << c.name;
        }
    }
}

TEST_F(GuiButtonTest, HoldingDoesNotClickUntilRelease) {
    feed = {{0, [] { InputFeed::Press(Screen(150, 120)); }},
            {5, [] { InputFeed::Release(Screen(150, 120)); }}};
    // Covers frames 0 to 4, which leaves the release in frame 5 to the next run.
    Run(5);
    EXPECT_TRUE(clicks.empty());
    Run(2);
    EXPECT_EQ(clicks, std::vector<int>{5});
}

TEST_F(GuiButtonTest, TapWithinOneFrameClicks) {
    feed = {{0, [] {
                 InputFeed::Press(Screen(150, 120));
                 InputFeed::Release(Screen(150, 120));
             }}};
    // The press and the release both arrive before frame 0 is drawn, and the click must still be
    // seen there. The second frame shows that it is not reported again.
    Run(2);
    EXPECT_EQ(clicks, std::vector<int>{0});
}

TEST_F(GuiButtonTest, ScaleMatrixMovesWhereTheButtonAnswers) {
    // Scaled by 2, the button covers x 200 to 600 and y 200 to 300. The first tap at (150, 120)
    // hits only the unscaled rectangle and the second at (350, 220) only the scaled one, so the
    // release in frame 3 is the one click.
    buttons->draw = [this] {
        Gui::matrix = Matrix4x4::TRS({0, 0, 0}, {0, 0, 0}, {2, 2, 1});
        if (Gui::Button({100, 100, 200, 50}, "Spin")) clicks.push_back(frame);
    };
    feed = {{0, [] { InputFeed::Press(Screen(150, 120)); }},
            {1, [] { InputFeed::Release(Screen(150, 120)); }},
            {2, [] { InputFeed::Press(Screen(350, 220)); }},
            {3, [] { InputFeed::Release(Screen(350, 220)); }}};
    Run(4);
    EXPECT_EQ(clicks, std::vector<int>{3});
}

TEST_F(GuiButtonTest, GroupOffsetsAndClipsItsChildren) {
    std::vector<std::pair<int, int>> hits;
    buttons->draw = [&] {
        // Children are placed from the group's corner: "In" lands at x 60 to 100 and y 410 to 450,
        // where the first tap at (70, 420) hits it. "Out" would start at x 170, beyond the group's
        // edge at 150, so the second tap at (180, 420) meets nothing though it lies in the shifted
        // rectangle.
        Gui::BeginGroup({50, 400, 100, 100});
        if (Gui::Button({10, 10, 40, 40}, "In")) hits.push_back({frame, 0});
        // Lies past the group's right edge, so it is clipped away.
        if (Gui::Button({120, 10, 40, 40}, "Out")) hits.push_back({frame, 1});
        Gui::EndGroup();
    };
    feed = {{0, [] { InputFeed::Press(Screen(70, 420)); }},
            {1, [] { InputFeed::Release(Screen(70, 420)); }},
            {2, [] { InputFeed::Press(Screen(180, 420)); }},
            {3, [] { InputFeed::Release(Screen(180, 420)); }}};
    Run(4);
    EXPECT_EQ(hits, (std::vector<std::pair<int, int>>{{1, 0}}));
}

TEST_F(GuiButtonTest, FirstButtonUnderThePointerTakesThePress) {
    std::vector<int> which;
    buttons->draw = [&] {
        if (Gui::Button({0, 0, 100, 100}, "Under")) which.push_back(0);
        if (Gui::Button({50, 50, 100, 100}, "Over")) which.push_back(1);
    };
    // The point (75, 75) lies in both rectangles, which overlap from 50 to 100 on each axis. The
    // control called first wins, even though the later one is drawn after it.
    feed = {{0, [] { InputFeed::Press(Screen(75, 75)); }},
            {1, [] { InputFeed::Release(Screen(75, 75)); }}};
    Run(2);
    EXPECT_EQ(which, std::vector<int>{0});
}

TEST_F(GuiButtonTest, SliderFollowsTheDraggedPointer) {
    float value = 0;
    // The slider keeps no value of its own here: each frame's result is handed back in on the
    // next.
    buttons->draw = [&] { value = Gui::HorizontalSlider({50, 25, 100, 30}, value, 0, 1); };
    feed = {{0, [] { InputFeed::Press(Screen(55, 40)); }},
            {1, [] { InputFeed::MoveTo(Screen(200, 40)); }},
            {2, [] { InputFeed::Release(Screen(200, 40)); }}};
    // The press at x 55 is 5 pixels into the 100 pixel wide slider, yet the value has to stay at
    // exactly 0 and not become 0.05.
    Run(1);
    EXPECT_FLOAT_EQ(value, 0);
    // The pointer is now at x 200, past the slider's end at 150. The drag still counts outside the
    // rectangle, and the value stops at the maximum.
    Run(1);
    EXPECT_FLOAT_EQ(value, 1);
}

TEST_F(GuiButtonTest, TextFieldTakesTypingOnlyWhileFocused) {
    std::string name = "Al";
    buttons->draw = [&] { name = Gui::TextField({100, 100, 100, 20}, name, 5); };
    feed = {{0, [] { GuiPass::AddInputText("x"); }},
            {1, [] { InputFeed::Press(Screen(120, 110)); }},
            {2,
             [] {
                 InputFeed::Release(Screen(120, 110));
                 // "ice" fills the field to its limit of five, "Alice"; the backspace then makes
                 // room for one more character, which "é" takes.
                 GuiPass::AddInputText("ice");
                 GuiPass::Backspace();
                 GuiPass::AddInputText("éz!");
             }},
            {3, [] { GuiPass::Backspace(); }},
            {4, [] { InputFeed::Press(Screen(500, 500)); }},
            {5, [] { GuiPass::AddInputText("q"); }}};
    Run(3);
    EXPECT_EQ(name, "Alicé");  // "x" came before the focus; the limit stops "z!"
    Run(3);
    EXPECT_EQ(name, "Alic");
}

// What the window's keyboard sends and what an input script types reach the same field.
TEST_F(GuiButtonTest, WindowTextEventsAndScriptTypingReachTheFocusedField) {
    // SDL reads the driver name when its video part starts, so it is set before the display opens.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_TRUE(Display::Open({.headless = true}));
    std::string name;
    buttons->draw = [&] { name = Gui::TextField({100, 100, 100, 20}, name); };
    auto event = [](double time, InputEvent::Kind kind, const char* text) {
        InputEvent e;
        e.time = time;
        e.kind = kind;
        // This point goes in unflipped and still has to land in the field at y 100 to 120, so
        // events for the player count y from the top, unlike InputFeed.
        e.x = 120;
        e.y = 110;
        e.name = text;
        return e;
    };
    // Times half a step between frames keep rounding in the clock from moving an event to a
    // neighbouring frame. The expected text has the typing ahead of the window's "!a", so it must
    // arrive before frame 3.
    InputPlayer player(
        {event(0, InputEvent::Kind::Tap, ""), event(2.5 * kStep, InputEvent::Kind::Type, "Zoë K"),
         event(4.5 * kStep, InputEvent::Kind::Key, "backspace")},
        nullptr);
    feed = {{3, [] {
                 SDL_Event text{};
                 text.type = SDL_TEXTINPUT;
                 std::snprintf(text.text.text, sizeof text.text.text, "%s", "!ab");
                 // SDL copies the event into its queue, so the local one may go out of scope
                 // before it is pumped.
                 SDL_PushEvent(&text);
                 SDL_Event backspace{};
                 backspace.type = SDL_KEYDOWN;
                 backspace.key.keysym.sym = SDLK_BACKSPACE;
                 SDL_PushEvent(&backspace);
             }}};
    // Replaces the fixture's hook. The feed runs first so that the events it pushes are pumped in
    // the same frame.
    EngineLoop::hooks().input = [&] {
        if (auto found = feed.find(frame); found != feed.end()) found->second();
        Display::PumpEvents();
        player.Feed(Time::time());
    };
    Run(4);
    EXPECT_EQ(name, "Zoë K!a");
    Run(1);
    EXPECT_EQ(name, "Zoë K!");
    Display::Close();
}

// A screen that scales its GUI or sets its own skin must not move or restyle the next screen's
// controls: each pass starts from the identity matrix, white and the default skin, also when no
// drawing pass runs (tests).
TEST(GuiPassTest, MatrixColourAndSkinLastOnePassOnly) {
    EngineLoop::Shutdown();
    GuiSkin large = GuiSkin::Default();
    large.fontSize = 40;
    struct Seen {
        float x;
        float red;
        int fontSize;
        int labelSize;
    };
    std::vector<Seen> seen;
    auto& screen = CreateGameObject("Screen").AddComponent<Buttons>();
    screen.draw = [&] {
        seen.push_back({Gui::matrix.MultiplyPoint({10, 10, 0}).x, Gui::color.r,
                        Gui::skin().fontSize, Gui::skin().label.fontSize});
        Gui::matrix = Matrix4x4::TRS({0, 0, 0}, {0, 0, 0}, {2, 2, 1});
        Gui::color = Color(0.5f, 0.5f, 0.5f, 1);
        // Changed before SetSkin, so this touches the skin the pass began with and not large. The
        // second pass must not see it either.
        Gui::skin().label.fontSize = 30;
        Gui::SetSkin(&large);
    };
    EngineLoop::Frame(1.0 / 60);
    EngineLoop::Frame(1.0 / 60);
    // Stops here on a wrong count, since seen[1] is read below.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].x, 10);
    EXPECT_EQ(seen[1].red, 1);
    EXPECT_EQ(seen[1].fontSize, GuiSkin::Default().fontSize);
    EXPECT_EQ(seen[1].labelSize, GuiSkin::Default().label.fontSize);
    EXPECT_NE(&Gui::skin(), &large);
    EngineLoop::Shutdown();
}

TEST(GuiMatrixTest, ScaleMatrixAndGroupsMapRects) {
    Gui::matrix = Matrix4x4::TRS({0, 0, 0}, {0, 0, 0}, {2, 1.5f, 1});
    const Rect r = Gui::ToScreen({10, 20, 30, 40});
    EXPECT_FLOAT_EQ(r.x, 20);
    EXPECT_FLOAT_EQ(r.y, 30);
    EXPECT_FLOAT_EQ(r.width, 60);
    EXPECT_FLOAT_EQ(r.height, 60);
    // Offsets add up before the matrix scales them: x is (100 + 10 + 1) * 2 = 222 and y is (50 +
    // 10 + 2) * 1.5 = 93.
    Gui::BeginGroup({100, 50, 200, 200});
    Gui::BeginGroup({10, 10, 50, 50});
    const Rect inner = Gui::ToScreen({1, 2, 3, 4});
    Gui::EndGroup();
    Gui::EndGroup();
    EXPECT_FLOAT_EQ(inner.x, 222);
    EXPECT_FLOAT_EQ(inner.y, 93);
    EXPECT_FLOAT_EQ(inner.width, 6);
    // The matrix is shared state and no pass runs here to reset it, so it is put back by hand for
    // later tests.
    Gui::matrix = Matrix4x4{};
}
}  // namespace
