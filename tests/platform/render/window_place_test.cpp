#include "platform/render/window_place.h"

#include <gtest/gtest.h>

#include <ostream>

void PrintTo(const WindowPlace& place, std::ostream* out) {
    *out << place.width << "x" << place.height << " at " << place.x << "," << place.y;
}

namespace {
const WindowPlace kLeft{0, 0, 1920, 1040};
const WindowPlace kRight{1920, 0, 1280, 1000};

TEST(WindowPlaceTest, ARememberedPlaceGoesBackToTheDisplayItsTopEdgeIsOn) {
    struct Case {
        const char* name;
        WindowPlace remembered;
        std::optional<WindowPlace> placed;
    };
    const Case cases[] = {
        {"where it was", {100, 50, 600, 900}, WindowPlace{100, 50, 600, 900}},
        {"on the second display", {2000, 10, 500, 900}, WindowPlace{2000, 10, 500, 900}},
        {"taller than its display", {2000, 10, 500, 1200}, WindowPlace{2000, 0, 500, 1000}},
        {"hanging off the bottom", {100, 900, 600, 1000}, WindowPlace{100, 40, 600, 1000}},
        {"mostly off the right edge", {3100, 100, 600, 800}, WindowPlace{2600, 100, 600, 800}},
        {"too small to use", {100, 100, 20, 30}, WindowPlace{100, 100, 300, 400}},
        {"a screen since unplugged", {3300, 100, 600, 800}, std::nullopt},
        {"above the desktop", {100, -300, 600, 800}, std::nullopt},
        {"no size", {100, 100, 0, 800}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlaceOnDesktop(c.remembered, {kLeft, kRight}, 300, 400), c.placed);
    }
}
}  // namespace
