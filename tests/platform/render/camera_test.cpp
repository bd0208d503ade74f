/*
 * Tests how a camera maps between world and screen, which cameras count as main or active, and how
 * the picture shrinks above a bottom inset. The numbers rest on a view of 600 by 1024 pixels with
 * its origin at the bottom left. The inset is shared screen state, so the tests that set it put it
 * back to zero.
 */
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include "platform/render/render_fixture.h"
#include "platform/screen.h"

namespace {
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}
}  // namespace

class CameraTest : public RenderTest {};

TEST_F(CameraTest, MapsTheCameraCentreToTheViewCentreAndUnitsToItsSize) {
    camera->transform().localPosition = {3, -2, -10};
    camera->orthographicSize = 4;
    // 1024 / 2 / 4 = 128 pixels per unit, the same across and up. The z of a screen point is the
    // distance from the camera: 0 - (-10) = 10.
    ExpectNear(camera->WorldToScreenPoint({3, -2, 0}), {300, 512, 10});
    // Half the view height is 4 units: one unit up is 128 pixels up.
    ExpectNear(camera->WorldToScreenPoint({3, -1, 0}), {300, 640, 10});
    ExpectNear(camera->WorldToScreenPoint({4, -2, 5}), {428, 512, 15});
}

TEST_F(CameraTest, WorldScreenWorldRoundTrips) {
    struct Case {
        Vector3 position;
        float size;
        Rect viewport;
    };
    const Case cases[] = {
        {{0, 0, -10}, 5, {0, 0, 1, 1}},
        {{12.5f, -7, -3}, 2.25f, {0, 0, 1, 1}},
        {{-4, 9, -20}, 11, {0.25f, 0.5f, 0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        camera->transform().localPosition = c.position;
        camera->orthographicSize = c.size;
        camera->rect = c.viewport;
        // The last point lies far outside the view. In the first case its x becomes 300 - 30 *
        // 102.4 = -2772, so neither direction may clamp to the screen.
        for (Vector3 world : {Vector3{0, 0, 0}, Vector3{1.5f, -2, 4}, Vector3{-30, 14, 1}}) {
            const Vector3 screen = camera->WorldToScreenPoint(world);
            ExpectNear(camera->ScreenToWorldPoint(screen), world);
        }
    }
}

TEST_F(CameraTest, RayRunsAlongTheViewFromTheNearPlane) {
    camera->transform().localPosition = {1, 2, -10};
    // 64 pixels right of the centre come out as one unit, from x = 1 to x = 2, which fits an
    // orthographic size of 8: 512 / 8 = 64.
    const Ray ray = camera->ScreenPointToRay({300 + 64, 512, 0});
    ExpectNear(ray.origin, {2, 2, -10 + camera->nearClipPlane});
    ExpectNear(ray.direction, {0, 0, 1});
}

TEST_F(CameraTest, MainIsTheEnabledTaggedCameraAndAllAreInDepthOrder) {
    GameObject& other = CreateGameObject("SlotCamera");
    Camera& slot = other.AddComponent<Camera>();
    slot.depth = -1;
    EXPECT_EQ(Camera::main(), camera);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&slot, camera}));
    camera->SetEnabled(false);
    // The slot camera is enabled but has no main tag, so it does not step in.
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{&slot});
}

// A banner's strip at the bottom: the game's cameras draw their whole view, in shape, in the rest
// of the screen; an overlay camera goes on covering the whole view.
TEST_F(CameraTest, TheGameAreaKeepsTheViewsShapeAboveTheBottomInset) {
    Camera& overlay = CreateGameObject("Overlay").AddComponent<Camera>();
    overlay.depth = Camera::kOverlayDepth;
    Screen::SetBottomInset(64);
    const Rect fitted = camera->pixelRect();
    const Rect whole = overlay.pixelRect();
    // The world still maps through the fitted viewport: the view's bottom edge meets the strip.
    const Vector3 bottom = camera->WorldToScreenPoint({0, -camera->orthographicSize, 0});
    Screen::SetBottomInset(0);
    EXPECT_NEAR(fitted.y, 64, 1e-3f);
    EXPECT_NEAR(fitted.height, 960, 1e-3f);
    // The strip leaves 1024 - 64 = 960 rows. Keeping the shape gives a width of 562.5, centred,
    // with a margin of 18.75 on each side.
    EXPECT_NEAR(fitted.width, 600 * 960 / 1024.0f, 1e-3f);
    EXPECT_NEAR(fitted.x + fitted.width / 2, 300, 1e-3f);
    EXPECT_NEAR(whole.height, 1024, 1e-3f);
    EXPECT_NEAR(bottom.y, 64, 1e-3f);
    EXPECT_NEAR(camera->pixelRect().height, 1024, 1e-3f);
}

TEST_F(CameraTest, TheMarginsBesideTheGameAreaAreClearedEveryFrame) {
    camera->backgroundColor = {1, 0, 0, 1};
    Frames(1);
    // The first frame paints this pixel red. With the inset it falls into the 18.75 pixel margin,
    // where the red would remain if the margin were not cleared.
    EXPECT_EQ(PixelAt(5, 500), (SDL_Color{255, 0, 0, 255}));
    Screen::SetBottomInset(64);
    Frames(1);
    const SDL_Color margin = PixelAt(5, 500);
    const SDL_Color inside = PixelAt(300, 500);
    Screen::SetBottomInset(0);
    EXPECT_EQ(margin, (SDL_Color{0, 0, 0, 255}));
    EXPECT_EQ(inside, (SDL_Color{255, 0, 0, 255}));
}
