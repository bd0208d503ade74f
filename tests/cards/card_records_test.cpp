/*
 * Checks two records that card building reads: the atlas's lookup of a shape by its id, and the
 * stock's validation, which corrects sizes in place and logs names that are not set. Lookups
 * return a pointer into ShapeList, so the tests compare addresses. Validation returns nothing; its
 * results are the stock's changed fields and the error lines.
 */
#include <gtest/gtest.h>

#include "cards/card_atlas.h"
#include "cards/card_stock.h"
#include "cards/log_capture.h"
#include "platform/engine_fixture.h"
#include "platform/game_object.h"

class CardRecordsTest : public EngineTest {};

TEST_F(CardRecordsTest, FindByIdTakesTheFirstExactMatch) {
    auto& atlas = CreateGameObject("Atlas").AddComponent<CardAtlas>();
    atlas.ShapeList = {{"Heart"}, {"K"}, {"Heart"}, {""}};
    // Makes the second "Heart" differ from the first, though the checks tell them apart by
    // address.
    atlas.ShapeList[2].Min = {0.5f, 0.5f};
    EXPECT_EQ(atlas.FindById("Heart"), (atlas.ShapeList).data());
    EXPECT_EQ(atlas.FindById("K"), &atlas.ShapeList[1]);
    // Letter case counts, and the beginning of an id is not enough.
    EXPECT_EQ(atlas.FindById("heart"), nullptr);
    EXPECT_EQ(atlas.FindById("He"), nullptr);
    // No id at all never matches, not even a shape without one.
    EXPECT_EQ(atlas.FindById(""), nullptr);
    // A default string_view has a null data pointer, and is treated like the empty id.
    EXPECT_EQ(atlas.FindById(std::string_view()), nullptr);
}

// Sizes are first raised to at least 0.01, then the corner is cut to a quarter of the shorter
// side, and last the smoothing drops to 0 if the corner is below 1 % of the longer side. The order
// matters for "zero width": its original corner of 0.3 is above 0.05 and would keep the smoothing,
// but the cut one of 0.0025 does not.
TEST_F(CardRecordsTest, StockValidationRepairsInOrder) {
    const struct {
        const char* name;
        int smooth;
        Vector2 size;
        float corner;
        int wantSmooth;
        Vector2 wantSize;
        float wantCorner;
    } cases[] = {
        // A quarter of 0.01 is below 1 % of 5: square corners.
        {"zero width", 2, {0, 5}, 0.3f, 0, {0.01f, 5}, 0.0025f},
        {"fits", 2, {2, 3}, 0.3f, 2, {2, 3}, 0.3f},
        {"corner capped at a quarter", 3, {2, 3}, 0.9f, 3, {2, 3}, 0.5f},
        {"corner too small", 2, {2, 3}, 0.02f, 0, {2, 3}, 0.02f},
        {"negative smoothing", -4, {2, 3}, 0.3f, 0, {2, 3}, 0.3f},
        {"both sizes tiny", 2, {-1, 0.001f}, 1, 2, {0.01f, 0.01f}, 0.0025f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& stock = CreateGameObject("Stock").AddComponent<CardStock>();
        stock.Paper = "Paper";
        stock.Back = "Back";
        stock.Smooth = c.smooth;
        stock.Size = c.size;
        stock.CornerSize = c.corner;
        stock.Validate();
        EXPECT_EQ(stock.Smooth, c.wantSmooth);
        EXPECT_FLOAT_EQ(stock.Size.x, c.wantSize.x);
        EXPECT_FLOAT_EQ(stock.Size.y, c.wantSize.y);
        EXPECT_FLOAT_EQ(stock.CornerSize, c.wantCorner);
    }
}

// Paper is always needed, Back only on a two-sided stock. If both are missing, both errors appear,
// paper first.
TEST_F(CardRecordsTest, StockValidationLogsMissingPaperAndBack) {
    const struct {
        const char* paper;
        const char* back;
        bool twoSided;
        std::vector<std::string> errors;
    } cases[] = {
        {"Paper", "Back", true, {}},
        {"Paper", "", false, {}},
        {"Paper", "", true, {"Back must be set to a valid shape from your atlas."}},
        {"", "", false, {"Paper must be set to a valid shape from your atlas."}},
        {"",
         "",
         true,
         {"Paper must be set to a valid shape from your atlas.",
          "Back must be set to a valid shape from your atlas."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << c.paper << "' '" << c.back << "' " << c.twoSided);
        auto& stock = CreateGameObject("Stock").AddComponent<CardStock>();
        // A size that needs no repair, so the cases differ only in the names and in TwoSided.
        stock.Size = {2, 3};
        stock.Paper = c.paper;
        stock.Back = c.back;
        stock.TwoSided = c.twoSided;
        LogCapture log;
        stock.Validate();
        EXPECT_EQ(log.errors(), c.errors);
    }
}
