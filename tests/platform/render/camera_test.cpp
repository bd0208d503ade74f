#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include "platform/render/render_fixture.h"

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
        for (Vector3 world : {Vector3{0, 0, 0}, Vector3{1.5f, -2, 4}, Vector3{-30, 14, 1}}) {
            const Vector3 screen = camera->WorldToScreenPoint(world);
            ExpectNear(camera->ScreenToWorldPoint(screen), world);
        }
    }
}

TEST_F(CameraTest, RayRunsAlongTheViewFromTheNearPlane) {
    camera->transform().localPosition = {1, 2, -10};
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
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{&slot});
}
