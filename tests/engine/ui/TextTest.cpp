/*
 * Checks how a text label wraps, aligns, strips tags and picks its size. The fixture swaps in a
 * measurer where a character is as wide as the font size, so at size 10 a 100-unit rect holds ten
 * characters and expected positions can be worked out by hand. Tests change the one shared label
 * and then ask it for its layout again. The last test goes back to the default measurer and checks
 * only relations between widths.
 */
#include <string>

#include "engine/ui/ApproximateTextMeasurer.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/SquareMeasurer.h"
#include "tests/engine/ui/UiFixture.h"

namespace uitest
{
namespace
{

class TextTest : public UiFixture
{
protected:
    void SetUp() override
    {
        // The base set-up shuts the world down, so it has to run before the canvas and label are
        // made.
        UiFixture::SetUp();
        Text::SetMeasurer(&measurer);
        canvas = MakeCanvas("Canvas");
        label = MakeWidget<Text>("Label", canvas->GetTransform(), {0, 0}, {100, 100});
        // MakeWidget puts an Image beside the Text; these tests are about the text alone.
        label->GetGameObject().GetComponent<Image>()->SetEnabled(false);
        label->fontSize = 10;
    }
    void TearDown() override
    {
        // The installed pointer refers to a member of this fixture, so it is taken back before the
        // member dies.
        Text::SetMeasurer(nullptr);
        UiFixture::TearDown();
    }
    SquareMeasurer measurer;
    Canvas* canvas = nullptr;
    Text* label = nullptr;
};

TEST_F(TextTest, LinesWrapAtSpacesAndBreakLongWords)
{
    struct Case
    {
        const char* text;
        bool wrap;
        int lines;
    };
    // An empty string has no line at all, while a trailing newline opens an empty second one. The
    // 25 letters split 10 + 10 + 5.
    const Case cases[] = {
        {"", true, 0},
        {"short", true, 1},
        {"abcd efgh", true, 1},                  // 9 of 10 characters
        {"abcde fghij", true, 2},                // the space hangs at the end of the first line
        {"abcdefghijklmnopqrstuvwxy", true, 3},  // no space: broken between characters
        {"one\ntwo\n\nfour", true, 4},
        {"abcde fghij klmno", false, 1},
        {"ab\n", true, 2},
    };
    for (const Case& c : cases)
    {
        label->SetText(c.text);
        // Set for each case, because the label would otherwise keep the wrapping of the case
        // before.
        label->enableWordWrapping = c.wrap;
        EXPECT_EQ(label->LineCount(), c.lines) << c.text;
    }
}

TEST_F(TextTest, RichTextTagsTakeNoRoomAndSpritesTakeOneGlyph)
{
    label->SetText("<color=#FF0000>abc</color>def <sprite=0> <size=20>g</size> <sprite index=3>");
    const TextLayout& layout = label->Layout();
    ASSERT_EQ(layout.LineCount(), 2);  // "abcdef " + sprite + " " fits 10; the 20-unit glyph wraps
    int sprites = 0;
    for (const TextLayout::Glyph& g : layout.glyphs)
        if (g.sprite >= 0)
            ++sprites;
    EXPECT_EQ(sprites, 2);
    // Six letters, a space, a sprite and a space make 9 glyphs on the first line (90 units); g, a
    // space and a sprite make 3 on the second.
    EXPECT_EQ(layout.glyphs.size(), 12u);
    EXPECT_TRUE(layout.glyphs[0].colored);
    EXPECT_EQ(label->GlyphColor(layout.glyphs[0]), Color(1, 0, 0, 1));
    EXPECT_FALSE(layout.glyphs[3].colored);
    EXPECT_EQ(layout.glyphs[layout.lines[1].firstGlyph].fontSize, 20.0f);
    EXPECT_EQ(layout.glyphs.back().sprite, 3);

    // Tags it does not know stay as text; a closing tag is always read.
    EXPECT_EQ(RichText::StripTags("x <b>y</b> <color=blue>z</color> <size=big>"),
              "x <b>y</b> <color=blue>z <size=big>");
    EXPECT_EQ(RichText::StripTags("a<size=50%>b</size><sprite=1>"), "ab\xEF\xBF\xBC");
    label->richText = false;
    label->SetText("<color=#FF0000>ab</color>");
    // With rich text off the tags are plain characters: 15 + 2 + 8.
    EXPECT_EQ(label->Layout().glyphs.size(), 25u);
}

TEST_F(TextTest, AlignmentPlacesLinesInTheRect)
{
    label->SetText("abcd");
    label->alignment = TextAlignment::Center;
    const TextLayout& centred = label->Layout();
    EXPECT_FLOAT_EQ(centred.glyphs[0].origin.x, -20.0f);  // 40 units wide in a 100-unit rect about its pivot
    // The line is 10 units high and centred, so its top is at 5 and the baseline lies the ascent
    // of 8 below it.
    EXPECT_FLOAT_EQ(centred.lines[0].baseline, 5.0f - 8.0f);
    label->alignment = TextAlignment::BottomRight;
    const TextLayout& corner = label->Layout();
    // The right edge is at 50, less the 40 units of text; the baseline below sits the descent of 2
    // above the bottom edge at -50.
    EXPECT_FLOAT_EQ(corner.glyphs[0].origin.x, 10.0f);
    EXPECT_FLOAT_EQ(corner.lines[0].baseline, -50.0f + 2.0f);
}

TEST_F(TextTest, AutoSizePicksTheLargestSizeThatFits)
{
    label->enableAutoSizing = true;
    label->fontSizeMin = 5;
    label->fontSizeMax = 40;
    label->SetText("abcdefghij");  // ten characters on one line: 10 units each fits a 100-unit rect
    label->enableWordWrapping = false;
    EXPECT_NEAR(label->ActualFontSize(), 10.0f, 0.02f);
    EXPECT_EQ(label->LineCount(), 1);
    label->SetText("ab");
    // Two characters at size 40 are 80 units wide, so the maximum stops the growth, not the rect.
    EXPECT_FLOAT_EQ(label->ActualFontSize(), 40.0f);  // the maximum
    label->SetText(std::string(100, 'x'));
    EXPECT_FLOAT_EQ(label->ActualFontSize(), 5.0f);  // too long even at the minimum
    label->enableAutoSizing = false;
    // Auto sizing leaves fontSize itself alone, so the 10 from SetUp counts again.
    EXPECT_FLOAT_EQ(label->ActualFontSize(), 10.0f);
}

TEST_F(TextTest, TheDefaultMeasurerGivesNarrowAndWideGlyphsDifferentWidths)
{
    Text::SetMeasurer(nullptr);
    const ITextMeasurer& m = Text::Measurer();
    EXPECT_LT(m.Advance(U'i', 20), m.Advance(U'a', 20));
    EXPECT_LT(m.Advance(U'a', 20), m.Advance(U'W', 20));
    EXPECT_GT(m.Ascent(20) + m.Descent(20), 20.0f);
    label->SetText("a long enough sentence to wrap twice over here");
    const TextLayout& layout = label->Layout();
    EXPECT_GE(layout.LineCount(), 3);
    for (const TextLayout::Line& line : layout.lines)
        EXPECT_LE(line.width, 100.0f);
}

}  // namespace
}  // namespace uitest
