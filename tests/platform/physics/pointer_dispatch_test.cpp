#include "platform/physics/pointer_dispatch.h"

#include <gtest/gtest.h>

#include "platform/input.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/render/pointer_fixture.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"

namespace {
struct MouseLog : Behaviour {
    std::vector<std::string>* log = nullptr;
    void OnMouseDown() override { log->push_back(gameObject().name + " down"); }
    void OnMouseUp() override { log->push_back(gameObject().name + " up"); }
};
}  // namespace

class PointerTest : public PointerRenderTest {
  protected:
    GameObject& Box(const std::string& name, Vector3 at, Vector2 size = {1, 1}) {
        GameObject& object = CreateGameObject(name);
        object.transform().localPosition = at;
        object.AddComponent<BoxCollider>().size = size;
        object.AddComponent<MouseLog>().log = &log;
        return object;
    }
    // Presses on one frame and releases on the next, as the input script's taps do.
    void Tap(Vector2 down, std::optional<Vector2> up = std::nullopt) {
        Feed([down] { InputFeed::Press(down); });
        Frames(1);
        Feed([=] { InputFeed::Release(up.value_or(down)); });
        Frames(1);
    }
    std::vector<std::string> log;
};

TEST_F(PointerTest, TapReachesOnMouseDownAndTheReleaseOnMouseUpOfTheSameObject) {
    Box("Spin", {1, 0, 0});
    Box("Other", {-2, 0, 0});
    const auto point = ScreenPointOfObject("Spin");
    ASSERT_TRUE(point);
    EXPECT_NEAR(point->x, 364, 1e-3f);
    EXPECT_NEAR(point->y, 512, 1e-3f);
    // Released over another object: the release still belongs to the pressed one.
    Tap(*point, ScreenPointOfObject("Other"));
    EXPECT_EQ(log, (std::vector<std::string>{"Spin down", "Spin up"}));
    log.clear();
    Tap({30, 30});
    EXPECT_TRUE(log.empty());
}

TEST_F(PointerTest, PicksTheNearestAndRespectsMasksAndActivity) {
    GameObject& back = Box("Back", {0, 0, 5}, {4, 4});
    GameObject& front = Box("Front", {0, 0, 1});
    EXPECT_EQ(PointerDispatch::Pick({300, 512}), &front);
    EXPECT_EQ(PointerDispatch::Pick({300 + 100, 512}), &back);
    front.layer = 3;
    camera->cullingMask = ~(1 << 3);
    EXPECT_EQ(PointerDispatch::Pick({300, 512}), &back);
    back.SetActive(false);
    EXPECT_EQ(PointerDispatch::Pick({300, 512}), nullptr);
    EXPECT_FALSE(ScreenPointOfObject("Back"));
}

TEST_F(PointerTest, HigherCameraPicksFirst) {
    GameObject& low = Box("Low", {0, 0, 0});
    GameObject& high = Box("High", {50, 0, 0});
    low.layer = 1;
    high.layer = 2;
    camera->cullingMask = 1 << 1;
    GameObject& second = CreateGameObject("Overlay Camera");
    second.transform().localPosition = {50, 0, -10};
    Camera& overlay = second.AddComponent<Camera>();
    overlay.depth = 1;
    overlay.orthographicSize = 8;
    overlay.cullingMask = 1 << 2;
    EXPECT_EQ(PointerDispatch::Pick({300, 512}), &high);
    overlay.SetEnabled(false);
    EXPECT_EQ(PointerDispatch::Pick({300, 512}), &low);
}

TEST_F(PointerTest, RaycastHitsRotatedAndScaledBoxes) {
    GameObject& box = Box("Card", {0, 0, 0}, {2, 1});
    box.transform().localEulerAngles = {0, 0, 90};
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({{0, 0.9f, -5}, {0, 0, 1}}, hit));
    EXPECT_NEAR(hit.distance, 5, 1e-4f);
    EXPECT_EQ(hit.transform, &box.transform());
    EXPECT_FALSE(Physics::Raycast({{0.9f, 0, -5}, {0, 0, 1}}, hit));
    EXPECT_FALSE(Physics::Raycast({{0, 0.9f, -5}, {0, 0, 1}}, hit, 4));
    EXPECT_EQ(Physics2D::OverlapPoint({0, -0.9f}), box.GetComponent<Collider>());
    EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 0}), nullptr);
}

class UIButtonTest : public PointerTest {
  protected:
    UIButton& Button(const std::string& name, Vector2 centre) {
        GameObject& object = CreateGameObject(name);
        auto& rect = object.AddComponent<UIRect>();
        rect.position = centre;
        rect.size = {120, 60};
        object.AddComponent<UIImage>().color = {1, 0, 0, 1};
        auto& button = object.AddComponent<UIButton>();
        button.onClick.AddListener([this, name] { log.push_back(name + " click"); });
        return button;
    }
};

TEST_F(UIButtonTest, ClickIsAPressAndReleaseInsideWhileInteractable) {
    UIButton& ok = Button("OK", {300, 200});
    const auto point = ScreenPointOfObject("OK");
    ASSERT_TRUE(point);
    EXPECT_NEAR(point->y, 1024 - 200, 1e-3f);
    Tap(*point);
    EXPECT_EQ(log, std::vector<std::string>{"OK click"});
    log.clear();
    Tap(*point, Vector2{point->x + 200, point->y});
    EXPECT_TRUE(log.empty());
    ok.interactable = false;
    Tap(*point);
    EXPECT_TRUE(log.empty());
}

TEST_F(UIButtonTest, ButtonsTakeThePointerBeforeColliders) {
    Box("Under", {0, 0, 0}, {8, 8});
    Button("Over", {300, 512});
    Tap({300, 512});
    EXPECT_EQ(log, std::vector<std::string>{"Over click"});
}

TEST_F(UIButtonTest, TintsItsImageByStateAndDraws) {
    UIButton& button = Button("Tinted", {300, 200});
    Frames(1);
    EXPECT_EQ(PixelAt(300, 200), (SDL_Color{255, 0, 0, 255}));
    Feed([] { InputFeed::Press({300, 1024 - 200}); });
    Frames(1);
    EXPECT_EQ(PixelAt(300, 200), (SDL_Color{199, 0, 0, 255}));
    Feed([] { InputFeed::Release({300, 1024 - 200}); });
    button.interactable = false;
    Frames(1);
    EXPECT_TRUE(Near(PixelAt(300, 200), {105, 10, 15, 255}, 3));
}

// What covers the whole game (an overlay camera's collider) takes the pointer before the buttons
// and the colliders of the cameras under it; what it does not cover is theirs as before.
TEST_F(UIButtonTest, AnOverlayCameraTakesThePointerBeforeButtonsAndOtherCameras) {
    Box("Scene", {0, 0, 0}, {8, 8});
    Button("SceneButton", {300, 200});
    GameObject& cover = Box("Cover", {100, 0, 0}, {9.375f, 4});
    cover.layer = 30;
    camera->cullingMask = ~(1 << 30);
    GameObject& eye = CreateGameObject("Ad Camera");
    eye.transform().localPosition = {100, 0, -10};
    Camera& overlay = eye.AddComponent<Camera>();
    overlay.orthographicSize = 8;
    overlay.depth = Camera::kOverlayDepth;
    overlay.cullingMask = 1 << 30;

    Tap({300, 512});
    Tap({300, 1024 - 200});
    EXPECT_EQ(log, (std::vector<std::string>{"Cover down", "Cover up", "SceneButton click"}));
    log.clear();
    overlay.depth = Camera::kOverlayDepth - 1;
    Tap({300, 1024 - 200});
    Tap({300, 512});
    EXPECT_EQ(log, (std::vector<std::string>{"SceneButton click", "Cover down", "Cover up"}));
}

// A holder of the input hides presses and keys from the game's reads; the dispatch still delivers
// presses to what is drawn topmost, and the holder reads the keys itself.
TEST_F(PointerTest, WhileTheInputIsHeldTheGameReadsNoPressesOrKeys) {
    Box("Target", {0, 0, 0});
    const int holder = 0;
    InputCapture::Take(&holder);
    bool gameSawDown = true;
    bool gameSawKey = true;
    bool holderSawKey = false;
    Feed([&] {
        InputFeed::Press({300, 512});
        InputFeed::KeyDown(KeyCode::Escape);
    });
    EngineLoop::hooks().afterFrame = [&] {
        gameSawDown = Input::GetMouseButtonDown(0) || Input::GetMouseButton(0);
        gameSawKey = Input::GetKeyDown(KeyCode::Escape) || Input::GetKey(KeyCode::Escape);
        holderSawKey = InputCapture::GetKeyDown(KeyCode::Escape);
    };
    Frames(1);
    EXPECT_FALSE(gameSawDown);
    EXPECT_FALSE(gameSawKey);
    EXPECT_TRUE(holderSawKey);
    EXPECT_EQ(log, std::vector<std::string>{"Target down"});

    // Only the holder lets go.
    const int other = 0;
    InputCapture::Release(&other);
    EXPECT_TRUE(InputCapture::IsHeld());
    InputCapture::Release(&holder);
    Feed([] { InputFeed::KeyDown(KeyCode::Space); });
    Frames(1);
    EngineLoop::hooks().afterFrame = nullptr;
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetMouseButton(0));
}
