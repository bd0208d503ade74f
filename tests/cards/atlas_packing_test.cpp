/*
 * Checks that PackAtlas draws the pictures listed in an AtlasDesc into its target texture and
 * records where each one went as a CardShape in the CardAtlas. The fixture puts both components on
 * one object with a 64x32 target; the tests fill the list, pack, and compare shapes, pixels and
 * logged errors. Shapes hold fractions of the texture with y pointing up, so Pixels converts them
 * to top-down pixel rows before the texture is read. The return value is the number of pictures
 * placed.
 */
#include "cards/atlas_packing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "cards/atlas_desc.h"
#include "cards/log_capture.h"
#include "platform/engine_fixture.h"
#include "platform/game_object.h"
#include "platform/render/sprite.h"
#include "platform/render/texture_2d.h"

namespace {
// A one-colour picture of w × h pixels.
const Sprite* Picture(const std::string& fill, int w, int h) {
    // Colour and size are part of the name, so different pictures never share a file; substr drops
    // the '#'. "#ff0000" at 12 by 10 gives pack_ff0000_12x10.svg.
    const auto path =
        std::filesystem::path(::testing::TempDir()) /
        ("pack_" + fill.substr(1) + "_" + std::to_string(w) + "x" + std::to_string(h) + ".svg");
    // The unnamed stream closes at the end of this statement, so the file is complete when
    // Sprite::Load reads it.
    std::ofstream(path) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w
                        << "\" height=\"" << h << "\"><rect width=\"" << w << "\" height=\"" << h
                        << "\" fill=\"" << fill << "\"/></svg>";
    return Sprite::Load(path.string());
}

struct PixelRect {
    int left, top, width, height;
};
}  // namespace

class AtlasPackingTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject& object = CreateGameObject("CardsAtlas");
        atlas = &object.AddComponent<CardAtlas>();
        desc = &object.AddComponent<AtlasDesc>();
        desc->Atlas = atlas;
        desc->Target = std::make_shared<Texture2D>(64, 32);
    }

    // A shape's rectangle in target pixels (rows top-down).
    PixelRect Pixels(const CardShape& shape) const {
        const float w = static_cast<float>(desc->Target->width());
        const float h = static_cast<float>(desc->Target->height());
        // Max.y is the upper edge, so 1 - Max.y is the distance from the top: 0.9375 on a height
        // of 32 gives row 2. Rounding instead of truncating keeps a float result such as 11.9999
        // from becoming 11.
        return {static_cast<int>(std::lround(shape.Min.x * w)),
                static_cast<int>(std::lround((1 - shape.Max.y) * h)),
                static_cast<int>(std::lround((shape.Max.x - shape.Min.x) * w)),
                static_cast<int>(std::lround((shape.Max.y - shape.Min.y) * h))};
    }

    // Both point at components of the CardsAtlas object made in SetUp; the fixture does not delete
    // them.
    CardAtlas* atlas = nullptr;
    AtlasDesc* desc = nullptr;
};

TEST_F(AtlasPackingTest, PicturesLandWithTheirBordersAndGapsInListOrder) {
    // All four fills differ, even for the repeated id "Red", so a picture drawn in another's place
    // shows up as a wrong colour.
    const struct {
        const char* id;
        const char* fill;
        int w, h;
        uint32_t argb;
    } pictures[] = {{"Red", "#ff0000", 12, 10, 0xffff0000},
                    {"Blue", "#0000ff", 20, 6, 0xff0000ff},
                    {"Green", "#00ff00", 7, 7, 0xff00ff00},
                    {"Red", "#ffff00", 5, 5, 0xffffff00}};
    desc->Padding = 2;
    for (const auto& p : pictures) desc->List.push_back({p.id, Picture(p.fill, p.w, p.h), 1.5f});
    EXPECT_EQ(PackAtlas(*desc), 4);

    ASSERT_EQ(atlas->ShapeList.size(), 4u);
    // The first of two equal ids stays the one found.
    EXPECT_EQ(atlas->FindById("Red"), (atlas->ShapeList).data());
    const int border = 2;  // 1.5 pixels, rounded up
    std::vector<PixelRect> taken;
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(pictures[i].fill);
        const CardShape& shape = atlas->ShapeList[i];
        EXPECT_EQ(shape.Id, pictures[i].id);
        EXPECT_EQ(shape.Image, desc->Target);
        const PixelRect r = Pixels(shape);
        EXPECT_EQ(r.width, pictures[i].w);
        EXPECT_EQ(r.height, pictures[i].h);
        // The picture, and its edge repeated into the border all round.
        for (int y = r.top - border; y < r.top + r.height + border; ++y) {
            for (int x = r.left - border; x < r.left + r.width + border; ++x) {
                // With a single-colour picture the repeated edge has the same colour as the
                // inside, so the whole bordered area must match. For the first picture that is 16
                // by 14 pixels: 12 by 10 plus 2 on each side.
                ASSERT_EQ(desc->Target->GetPixel(x, y), pictures[i].argb) << x << "," << y;
            }
        }
        // Bordered rectangles keep the padding between them.
        const PixelRect padded{r.left - border, r.top - border, r.width + 2 * border + 2,
                               r.height + 2 * border + 2};
        // The padding is added on the right and bottom only, giving 12 + 4 + 2 = 18 columns for
        // the first picture. Stored rectangles carry theirs too, so whichever of two comes first
        // on an axis supplies the gap of 2.
        for (const PixelRect& o : taken) {
            const bool apart =
                padded.left + padded.width <= o.left || o.left + o.width <= padded.left ||
                padded.top + padded.height <= o.top || o.top + o.height <= padded.top;
            EXPECT_TRUE(apart);
        }
        taken.push_back(padded);
    }
}

TEST_F(AtlasPackingTest, PicturesThatDoNotFitAreLeftOutAndReported) {
    // "Tall" is 40 rows high and the target has 32, so no arrangement can hold it. "Small" comes
    // after it in the list and must still be placed.
    desc->List = {{"Wide", Picture("#ff0000", 60, 20), 0},
                  {"Tall", Picture("#00ff00", 10, 40), 0},
                  {"Small", Picture("#0000ff", 4, 4), 0},
                  {"Missing", nullptr, 0}};
    LogCapture log;
    EXPECT_EQ(PackAtlas(*desc), 2);
    EXPECT_NE(atlas->FindById("Wide"), nullptr);
    EXPECT_NE(atlas->FindById("Small"), nullptr);
    EXPECT_EQ(atlas->FindById("Tall"), nullptr);
    // A picture that cannot be drawn is reported by id and is not counted among those that do not
    // fit, hence 1 and not 2 in the second message.
    EXPECT_EQ(log.errors(), (std::vector<std::string>{
                                "AtlasDesc CardsAtlas: cannot raster the picture of 'Missing'",
                                "AtlasDesc CardsAtlas: 1 pictures do not fit the 64x32 target"}));
}

TEST_F(AtlasPackingTest, AnUnusableDescriptorPacksNothing) {
    const Sprite* red = Picture("#ff0000", 4, 4);
    // The first row lacks both atlas and list but expects only the atlas error, which fixes the
    // order of the checks.
    const struct {
        const char* name;
        bool atlas, list, target;
        const char* validate;  // what the descriptor's own check says
        const char* error;
    } cases[] = {
        {"no atlas, no list", false, false, true, "Atlas property is not set.",
         "Atlas property is not set."},
        {"no atlas", false, true, true, "Atlas property is not set.", "Atlas property is not set."},
        {"no list", true, false, true, "List of shapes is empty.", "List of shapes is empty."},
        {"no target", true, true, false, "", "Target texture is not set."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One descriptor serves all the cases, so every field is set again in each round.
        desc->Atlas = c.atlas ? atlas : nullptr;
        desc->List.clear();
        if (c.list) desc->List.push_back({"Red", red, 0});
        desc->Target = c.target ? std::make_shared<Texture2D>(64, 32) : nullptr;
        // Validate returns no message for a missing target, which becomes "" here; only PackAtlas
        // reports that case.
        EXPECT_EQ(desc->Validate().value_or(""), c.validate);
        LogCapture log;
        EXPECT_EQ(PackAtlas(*desc), 0);
        EXPECT_EQ(log.errors(),
                  std::vector<std::string>{std::string("AtlasDesc CardsAtlas: ") + c.error});
        // Read through the fixture's own pointer, so it also holds for the cases where the
        // descriptor has no atlas.
        EXPECT_TRUE(atlas->ShapeList.empty());
    }
}
