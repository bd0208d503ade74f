#include "platform/render/text_label.h"

#include <gtest/gtest.h>

#include "platform/render/render_fixture.h"
#include "platform/render/rich_text.h"

namespace {
const Color kWhite = Color::white();
const Color kLime = Color::FromHex("#00ff00");
}  // namespace

TEST(RichTextTest, SplitsColourTagsIntoRuns) {
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    const Case cases[] = {
        {"plain", {{"plain", kWhite}}},
        {"WIN <color=lime>500</color>!", {{"WIN ", kWhite}, {"500", kLime}, {"!", kWhite}}},
        {"<color=#ff8800>a<color=lime>b</color>c</color>",
         {{"a", Color::FromHex("#ff8800")}, {"b", kLime}, {"c", Color::FromHex("#ff8800")}}},
        {"<b>bold</b> x", {{"bold x", kWhite}}},
        {"a < b <nope> c", {{"a < b <nope> c", kWhite}}},
        {"<color=lime>open", {{"open", kLime}}},
        {"stray</color> end", {{"stray end", kWhite}}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseRichText(c.text, kWhite), c.runs) << c.text;
}

TEST(RichTextTest, KnowsTheNamedColours) {
    Color color;
    for (const char* name : {"lime", "red", "yellow", "white", "green", "orange", "#12ab34"})
        EXPECT_TRUE(ParseTagColor(name, color)) << name;
    EXPECT_TRUE(ParseTagColor("red", color));
    EXPECT_EQ(color, Color(1, 0, 0, 1));
    EXPECT_FALSE(ParseTagColor("sparkly", color));
    EXPECT_FALSE(ParseTagColor("#12ab3", color));
}

class TextLabelTest : public RenderTest {
  protected:
    TextLabel& Label(const std::string& text) {
        GameObject& object = CreateGameObject("label");
        auto& label = object.AddComponent<TextLabel>();
        label.text = text;
        label.fontSize = 1;
        return label;
    }
    // Counts view pixels in a box that are closer to the colour than to the background.
    static int CountNear(SDL_Color color, SDL_Rect box) {
        int count = 0;
        for (int y = box.y; y < box.y + box.h; ++y) {
            for (int x = box.x; x < box.x + box.w; ++x) count += Near(PixelAt(x, y), color, 60);
        }
        return count;
    }
};

TEST_F(TextLabelTest, IsRemadeOnlyWhenWhatItShowsChanges) {
    auto& label = Label("1234");
    Frames(3);
    EXPECT_EQ(label.texture().rebuilds(), 1);
    label.text = "1234";
    label.color.a = 0.5f;
    Frames(2);
    EXPECT_EQ(label.texture().rebuilds(), 1);
    label.text = "1235";
    Frames(1);
    EXPECT_EQ(label.texture().rebuilds(), 2);
    label.color = {1, 0, 0, 1};
    Frames(1);
    EXPECT_EQ(label.texture().rebuilds(), 3);
}

TEST_F(TextLabelTest, DrawsCentredOnItsObjectAtItsLineHeight) {
    auto& label = Label("WWWW");
    Frames(1);
    // One unit is 64 px: the text is about 64 px high around the view centre.
    EXPECT_NEAR(label.texture().height(), 64, 4);
    EXPECT_GT(CountNear({255, 255, 255, 255}, {250, 490, 100, 44}), 300);
    EXPECT_EQ(CountNear({255, 255, 255, 255}, {0, 0, 200, 400}), 0);
    label.anchor = TextAnchor::UpperLeft;
    Frames(1);
    EXPECT_EQ(CountNear({255, 255, 255, 255}, {200, 400, 95, 100}), 0);
    EXPECT_GT(CountNear({255, 255, 255, 255}, {300, 515, 100, 50}), 300);
}

TEST_F(TextLabelTest, ColourTagsColourTheirRun) {
    auto& label = Label("<color=red>WW</color>  <color=lime>WW</color>");
    label.anchor = TextAnchor::MiddleLeft;
    label.transform().localPosition = {-4, 0, 0};
    Frames(1);
    const int width = label.texture().width();
    EXPECT_GT(CountNear({255, 0, 0, 255}, {44, 490, width / 3, 44}), 200);
    EXPECT_EQ(CountNear({0, 255, 0, 255}, {44, 490, width / 3, 44}), 0);
    EXPECT_GT(CountNear({0, 255, 0, 255}, {44 + 2 * width / 3, 490, width / 3, 44}), 200);
}

TEST_F(TextLabelTest, DigitalStyleGlowsAndOutlineWidens) {
    auto& plain = Label("88");
    Frames(1);
    const int plainWidth = plain.texture().width();
    plain.style = FontStyle::Digital;
    Frames(1);
    EXPECT_GT(plain.texture().margin(), 0);
    plain.style = FontStyle::Regular;
    plain.outline = true;
    Frames(1);
    EXPECT_GT(plain.texture().width(), plainWidth);
}

TEST_F(TextLabelTest, EmptyTextDrawsNothing) {
    auto& label = Label("");
    Frames(1);
    EXPECT_EQ(label.texture().rebuilds(), 0);
    EXPECT_EQ(PixelAt(300, 512), kBackground);
}

// A wrapped look breaks at spaces into lines no wider than asked, colours kept across the break;
// a word wider than that stands alone.
TEST_F(TextLabelTest, AWrappedLookBreaksAtSpacesWithinItsWidth) {
    TextLook look;
    look.text = "<color=yellow>In order to play the game you must agree</color> to this policy";
    look.pointSize = 20;
    TextTexture whole;
    ASSERT_NE(whole.Get(look), nullptr);
    look.wrapWidth = 200;
    TextTexture wrapped;
    ASSERT_NE(wrapped.Get(look), nullptr);
    EXPECT_LE(wrapped.width(), 200);
    EXPECT_GE(wrapped.height(), 3 * whole.height());
    look.text = "Supercalifragilisticexpialidocious";
    look.wrapWidth = 50;
    TextTexture long_word;
    ASSERT_NE(long_word.Get(look), nullptr);
    EXPECT_GT(long_word.width(), 50);
    EXPECT_EQ(long_word.height(), whole.height());
}
