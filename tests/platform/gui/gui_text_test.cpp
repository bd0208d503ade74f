/*
 * Checks text layout with a fixed-width measure in place of a real font, so each break and
 * position can be worked out by hand. Strings go in as coloured runs, directly or through the rich
 * text parser, and come back as lines of pieces. Looking up a skin's styles by name is tested as
 * well.
 */
#include "platform/gui/gui_text.h"

#include <gtest/gtest.h>

#include "platform/gui/gui_style.h"

namespace {
// Ten pixels a character.
float Fixed(std::string_view s) {
    // Counts bytes, so the sums hold for plain ASCII text.
    return 10.0f * static_cast<float>(s.size());
}

std::vector<std::string> Texts(const std::vector<TextLine>& lines) {
    std::vector<std::string> out;
    for (const TextLine& line : lines) {
        std::string joined;
        // A line may consist of several pieces, one for each colour run for instance; joining them
        // compares the wording alone.
        for (const TextPiece& piece : line.pieces) joined += piece.text;
        out.push_back(joined);
    }
    return out;
}

TEST(GuiTextTest, WrapsBetweenWordsWithinTheWidth) {
    // "Collect Your" takes 120 of the 130 pixels and "Free" would make it 170. The space at the
    // break is not counted in the line's width.
    const auto lines = LayoutText({{"Collect Your Free Bonus Now", Color::white()}}, 130, Fixed);
    EXPECT_EQ(Texts(lines), (std::vector<std::string>{"Collect Your", "Free Bonus", "Now"}));
    EXPECT_FLOAT_EQ(lines[0].width, 120);
}

TEST(GuiTextTest, WithoutWrappingOnlyNewlinesBreak) {
    // A width of 0 turns wrapping off.
    const auto lines = LayoutText({{"Total Score: 12\nYour Name:", Color::white()}}, 0, Fixed);
    EXPECT_EQ(Texts(lines), (std::vector<std::string>{"Total Score: 12", "Your Name:"}));
}

TEST(GuiTextTest, ALongWordKeepsItsOwnLine) {
    const auto lines = LayoutText({{"a extraordinarily b", Color::white()}}, 50, Fixed);
    EXPECT_EQ(Texts(lines), (std::vector<std::string>{"a", "extraordinarily", "b"}));
}

TEST(GuiTextTest, ColourRunsKeepTheirColoursAndPositions) {
    const Color lime(0, 1, 0);
    const auto lines = LayoutText(
        ParseRichText("You won <color=lime>500</color> coins", Color::white()), 0, Fixed);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(Texts(lines), std::vector<std::string>{"You won 500 coins"});
    for (const TextPiece& piece : lines[0].pieces) {
        const bool number = piece.text == "500";
        EXPECT_EQ(piece.color, number ? lime : Color::white()) << piece.text;
        if (number) {
            // "You won " is eight characters, so the number starts at 80; the tags take up no
            // room.
            EXPECT_FLOAT_EQ(piece.x, 80);
        }
    }
}

TEST(GuiSkinTest, FindsBuiltInAndCustomStylesByName) {
    GuiSkin skin = GuiSkin::Default();
    GuiStyle marker;
    marker.name = "MinimapItem";
    skin.customStyles.push_back(marker);
    EXPECT_EQ(skin.FindStyle("box"), &skin.box);
    EXPECT_EQ(skin.FindStyle("Button"), &skin.button);
    // The vector holds a copy of marker, so the result is compared with the element in the skin.
    EXPECT_EQ(skin.FindStyle("MinimapItem"), (skin.customStyles).data());
    EXPECT_EQ(skin.FindStyle("Missing"), nullptr);
}
}  // namespace
