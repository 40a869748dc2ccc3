/*
 * Checks ordering, equality and searching of UTF-8 strings, where the order is that of UTF-16 code
 * units and case folding touches ASCII letters alone. One table drives the ordinal and the
 * case-ignoring comparison, so a row shows where the two disagree.
 */
#include "engine/base/TextCompare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace engine
{
namespace
{

// Reduces a result to -1, 0 or 1, so the tests rely on its sign and not on its size.
int Sign(int value)
{
    return (value > 0) - (value < 0);
}

TEST(TextCompareTest, ComparesOrdinallyAndIgnoringAsciiCase)
{
    struct Case
    {
        const char* a;
        const char* b;
        int ordinal;
        int ignoreCase;
    };
    // The first emoji row compares unit 0xD83D with 0xFF21 and is less, although its first UTF-8
    // byte, 0xF0, is above 0xEF.
    const std::vector<Case> cases = {
        {"abc", "abc", 0, 0},
        {"ab", "abc", -1, -1},
        {"b", "a", 1, 1},
        {"HELLO", "hello", -1, 0},
        {"a", "_", 1, -1},     // ignore-case compares upper case: 'A' < '_' < 'a'
        {"Ёж", "ёж", -1, -1},  // only ASCII letters fold
        // Past the BMP sorts as surrogates, before U+E000..U+FFFF (UTF-8 bytes would say the opposite).
        {"😀", "\xEF\xBC\xA1", -1, -1},
        {"x😀", "x\xEE\x80\x80", -1, -1},
        {"é", "z", 1, 1},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Sign(TextCompare::Compare(c.a, c.b)), c.ordinal) << c.a << " vs " << c.b;
        // Swapping the arguments must flip the sign, which sorting depends on.
        EXPECT_EQ(Sign(TextCompare::Compare(c.b, c.a)), -c.ordinal) << c.b << " vs " << c.a;
        EXPECT_EQ(Sign(TextCompare::CompareIgnoreCase(c.a, c.b)), c.ignoreCase) << c.a << " vs " << c.b;
        EXPECT_EQ(TextCompare::EqualsIgnoreCase(c.a, c.b), c.ignoreCase == 0);
    }
    std::vector<std::string> keys = {"b", "B", "a", "_x"};
    std::sort(keys.begin(), keys.end(), TextCompare::Less);
    // Ordinal order by code: B is 0x42, the underscore 0x5F, a 0x61 and b 0x62.
    EXPECT_EQ(keys, (std::vector<std::string>{"B", "_x", "a", "b"}));
}

TEST(TextCompareTest, FindsPartsAndPrefixes)
{
    EXPECT_TRUE(TextCompare::Contains("RewardedVideo", "Video"));
    EXPECT_FALSE(TextCompare::Contains("RewardedVideo", "video"));
    EXPECT_TRUE(TextCompare::ContainsIgnoreCase("RewardedVideo", "VIDEO"));
    // An empty search text counts as found.
    EXPECT_TRUE(TextCompare::ContainsIgnoreCase("abc", ""));
    EXPECT_FALSE(TextCompare::ContainsIgnoreCase("ab", "abc"));
    EXPECT_TRUE(TextCompare::StartsWith("com.example", "com."));
    EXPECT_TRUE(TextCompare::StartsWithIgnoreCase("Android", "andr"));
    EXPECT_FALSE(TextCompare::StartsWithIgnoreCase("An", "and"));
}

}  // namespace
}  // namespace engine
