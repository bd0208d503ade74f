#include "scenes/scene_parts.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine_fixture.h"
#include "platform/render/camera.h"

namespace {

class ScenePartsTest : public EngineTest {};

// What a builder places at a view pixel is what the view's camera shows at that pixel (screen
// points have their origin bottom-left), wherever the view lies.
TEST_F(ScenePartsTest, AViewPixelIsWhereTheViewsCameraShowsIt) {
    const SceneParts::View views[] = {SceneParts::kMainView, {{40, -2.07f, 0}}, {{1000, 3, -10}}};
    struct Pixel {
        float px, py;
    };
    const Pixel pixels[] = {{300, 512}, {0, 0}, {600, 1024}, {78, 128}, {545, 935}};
    for (const SceneParts::View& view : views) {
        const Camera& camera = SceneParts::ViewCamera("Camera", view);
        for (const Pixel& pixel : pixels) {
            SCOPED_TRACE("view at " + std::to_string(view.centre.x) + ", pixel " +
                         std::to_string(pixel.px) + ", " + std::to_string(pixel.py));
            const Vector3 screen = camera.WorldToScreenPoint(view.Point(pixel.px, pixel.py, 2));
            EXPECT_NEAR(screen.x, pixel.px, 1e-3f);
            EXPECT_NEAR(screen.y, SceneParts::kViewHeight - pixel.py, 1e-3f);
            EXPECT_NEAR(screen.z, -SceneParts::kCameraZ + 2, 1e-3f);
        }
    }
}

}  // namespace
