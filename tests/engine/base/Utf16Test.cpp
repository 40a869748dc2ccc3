/*
 * Checks conversion between UTF-8 and UTF-16 in both directions, first on valid text that must
 * survive unchanged, then on broken input, which is replaced with U+FFFD and does not stop the
 * conversion.
 */
#include "engine/base/Utf16.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine
{
namespace
{

TEST(Utf16Test, RoundTripsValidText)
{
    // Code points above 0xFFFF need a surrogate pair: U+1F600 less 0x10000 is 0xF600, whose upper
    // ten bits give 0xD83D and lower ten 0xDE00.
    const std::vector<std::pair<std::string, std::u16string>> cases = {
        {"", u""},
        {"plain", u"plain"},
        {"é", {0x00E9}},
        {"Привет", {0x041F, 0x0440, 0x0438, 0x0432, 0x0435, 0x0442}},
        {"a→b", {u'a', 0x2192, u'b'}},
        {"😀", {0xD83D, 0xDE00}},
        {"\xF4\x8F\xBF\xBF", {0xDBFF, 0xDFFF}},  // U+10FFFF, the last code point
        {"\xEF\xBF\xBF", {0xFFFF}},
    };
    for (const auto& [utf8, utf16] : cases)
    {
        EXPECT_EQ(Utf16::FromUtf8(utf8), utf16) << utf8;
        EXPECT_EQ(Utf16::ToUtf8(utf16), utf8);
    }
}

TEST(Utf16Test, ReplacesEachInvalidSequenceOnce)
{
    // A cut-off but valid start, such as E2 82, becomes one U+FFFD. In ED A0 80 the A0 cannot
    // follow ED, so the three bytes are replaced one by one.
    const std::vector<std::pair<std::string, std::u16string>> cases = {
        {"\xFF", u"\uFFFD"},
        {"a\xC3", u"a\uFFFD"},                              // truncated at the end
        {"\xE2\x82x", u"\uFFFDx"},                          // truncated inside
        {"\xC0\xAF", u"\uFFFD\uFFFD"},                      // overlong '/'
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},            // an encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
        {"\x80z", u"\uFFFDz"},                              // stray continuation byte
    };
    for (const auto& [utf8, utf16] : cases)
    {
        EXPECT_EQ(Utf16::FromUtf8(utf8), utf16);
    }
    // A high surrogate without its partner is replaced alone, and the x after it is kept.
    EXPECT_EQ(Utf16::ToUtf8(std::u16string{0xD83D, u'x'}), "\xEF\xBF\xBDx");
    EXPECT_EQ(Utf16::ToUtf8(std::u16string{0xDE00}), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace engine
