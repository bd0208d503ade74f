#include "platform/render/window_part.h"

#include <gtest/gtest.h>

namespace {
// A changed part of the view is copied into the window with a margin for the filtering, never
// from beyond the view, to where the whole view's copy puts those pixels.
TEST(WindowPartTest, ThePixelsAroundAChangeLandWhereTheWholeViewPutsThem) {
    struct Case {
        const char* name;
        SDL_Rect changed;
        SDL_FRect letterbox;
        SDL_Rect source;
        SDL_FRect target;
    };
    const Case cases[] = {
        {"at its own size",
         {100, 200, 10, 20},
         {0, 0, 600, 1024},
         {98, 198, 14, 24},
         {98, 198, 14, 24}},
        {"scaled and centred",
         {100, 200, 10, 20},
         {40, 0, 300, 512},
         {98, 198, 14, 24},
         {89, 99, 7, 12}},
        {"at the view's corner",
         {0, 1020, 30, 4},
         {0, 0, 600, 1024},
         {0, 1018, 32, 6},
         {0, 1018, 32, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WindowPart part = WindowPartOf(c.changed, 600, 1024, c.letterbox);
        EXPECT_EQ(part.source.x, c.source.x);
        EXPECT_EQ(part.source.y, c.source.y);
        EXPECT_EQ(part.source.w, c.source.w);
        EXPECT_EQ(part.source.h, c.source.h);
        EXPECT_FLOAT_EQ(part.target.x, c.target.x);
        EXPECT_FLOAT_EQ(part.target.y, c.target.y);
        EXPECT_FLOAT_EQ(part.target.w, c.target.w);
        EXPECT_FLOAT_EQ(part.target.h, c.target.h);
    }
}
}  // namespace
