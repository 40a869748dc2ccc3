/*
 * Checks conversion between colours and HTML hex text in both directions, plus colour
 * interpolation. Parsing reports success as a bool and writes to an output argument.
 */
#include "engine/math/Color.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/math/Color32.h"

namespace engine
{
namespace
{

struct HtmlCase
{
    std::string text;
    Color32 expected;
};

TEST(ColorTest, FromHtmlParsesHexForms)
{
    // Short forms double each digit, so F80 becomes FF, 88, 00; without alpha digits the alpha is
    // FF.
    const HtmlCase cases[] = {
        {"#2E4782", {0x2E, 0x47, 0x82, 0xFF}},   {"#2e4782", {0x2E, 0x47, 0x82, 0xFF}},
        {"#2E478280", {0x2E, 0x47, 0x82, 0x80}}, {"#F80", {0xFF, 0x88, 0x00, 0xFF}},
        {"#F808", {0xFF, 0x88, 0x00, 0x88}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        Color color;
        ASSERT_TRUE(Color::FromHtml(c.text, color));
        EXPECT_EQ(Color32(color), c.expected);
    }
}

TEST(ColorTest, FromHtmlRejectsMalformedTextAndKeepsOutput)
{
    // Covers a missing hash, wrong digit counts, non-hex letters and a trailing space.
    for (const char* text : {"", "#", "2E4782", "#2E478", "#2E47821", "#GG0000", "#2E4782 ", "#2E4782FF00"})
    {
        SCOPED_TRACE(text);
        // Starting from a known colour shows whether a failed parse has touched the output.
        Color color = Color::Red();
        EXPECT_FALSE(Color::FromHtml(text, color));
        EXPECT_TRUE(color == Color::Red());
    }
}

TEST(ColorTest, ToHtmlRoundTripsAndClamps)
{
    Color color;
    ASSERT_TRUE(Color::FromHtml("#2E4782", color));
    EXPECT_EQ(color.ToHtml(), "#2E4782");
    EXPECT_EQ(color.ToHtml(true), "#2E4782FF");
    EXPECT_EQ(Color(2, -1, 0.5f, 0).ToHtml(true), "#FF008000");  // 127.5 rounds to even 128
    EXPECT_TRUE(Color::Lerp(Color::Black(), Color::White(), 0.5f) == Color(0.5f, 0.5f, 0.5f, 1));
    // A factor of 3 is limited to 1, so the result stops at the end colour.
    EXPECT_TRUE(Color::Lerp(Color::Black(), Color::White(), 3) == Color::White());
}

}  // namespace
}  // namespace engine
