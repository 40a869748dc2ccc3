/*
 * Checks text-to-number parsing, shortest number formatting and decimal rounding. The parse tests
 * run tables in which an empty optional means the text must be refused, and the round-trip test
 * feeds formatted output back into the parsers. The functions are called with plain values and
 * share no state, so the tests do not depend on order.
 */
#include "engine/base/NumberText.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace engine
{
namespace
{

TEST(NumberTextTest, ParsesInt32Strictly)
{
    // Blanks around the number and one sign are accepted, but anything else beside the digits is
    // refused, as is a value one past either limit. The minimum is written as -2147483647 - 1
    // because 2147483648 is not an int literal.
    const std::vector<std::pair<std::string, std::optional<std::int32_t>>> cases = {
        {" 42 ", 42},
        {"-0", 0},
        {"+7", 7},
        {"\t-15\n", -15},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"1.5", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {"12a", std::nullopt},
        {"1 2", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
    {
        // No accepted text in the table means -99, so finding it afterwards shows that a failed
        // parse did not write to the output.
        std::int32_t value = -99;
        const bool parsed = NumberText::TryParseInt32(text, value);
        EXPECT_EQ(parsed, expected.has_value()) << '"' << text << '"';
        if (expected && parsed)
        {
            EXPECT_EQ(value, *expected) << '"' << text << '"';
        }
        if (!parsed)
        {
            EXPECT_EQ(value, -99) << "a failed parse leaves the value alone";
        }
    }
}

TEST(NumberTextTest, ParsesInt64AndFallsBackToZero)
{
    std::int64_t value = 0;
    EXPECT_TRUE(NumberText::TryParseInt64("-9223372036854775808", value));
    EXPECT_EQ(value, INT64_MIN);
    // This value is above 2^53, so a parser that went through a double could not return it
    // exactly.
    EXPECT_TRUE(NumberText::TryParseInt64(" 638412345678901234 ", value));
    EXPECT_EQ(value, 638412345678901234);
    EXPECT_FALSE(NumberText::TryParseInt64("9223372036854775808", value));
    EXPECT_EQ(NumberText::ParseInt64OrZero("9223372036854775807"), INT64_MAX);
    // The OrZero form gives 0 for text that is not an integer, even when its value is whole, so a
    // caller cannot tell that from a real "0".
    EXPECT_EQ(NumberText::ParseInt64OrZero("12.0"), 0);
    EXPECT_EQ(NumberText::ParseInt64OrZero(""), 0);
}

TEST(NumberTextTest, ParsesFloatingPointInvariantly)
{
    // Too small and too large are treated differently: 1e-400 underflows to an accepted 0, while
    // 1e400 is refused instead of becoming infinity. The comma is refused whatever the locale's
    // decimal sign.
    const std::vector<std::pair<std::string, std::optional<double>>> cases = {
        {" 1.5 ", 1.5},
        {"-2.5e3", -2500.0},
        {"+.5", 0.5},
        {"3.", 3.0},
        {"1E-2", 0.01},
        {"1e-400", 0.0},
        {"1e400", std::nullopt},
        {"1,5", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"", std::nullopt},
        {"+-1", std::nullopt},
        {"1.5f", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
    {
        double value = -99.0;
        EXPECT_EQ(NumberText::TryParseDouble(text, value), expected.has_value()) << '"' << text << '"';
        if (expected)
        {
            EXPECT_EQ(value, *expected) << '"' << text << '"';
        }
    }
    float single = 0.0f;
    EXPECT_TRUE(NumberText::TryParseFloat("4.99", single));
    EXPECT_EQ(single, 4.99f);
    // The float limits apply, not those of double: 1e-50 lies below the smallest denormal float,
    // about 1.4e-45, and gives 0, while 1e39 exceeds the largest, about 3.4e38, and fails.
    EXPECT_TRUE(NumberText::TryParseFloat("1e-50", single));
    EXPECT_EQ(single, 0.0f);
    EXPECT_FALSE(NumberText::TryParseFloat("1e39", single));
}

// Shortest text must read back to the very same bits, including denormals and the extremes.
TEST(NumberTextTest, ShortestTextRoundTripsEveryValue)
{
    // The fixed seed makes a failing value come up again on the next run.
    std::mt19937 generator(12345);
    for (int i = 0; i < 200000; ++i)
    {
        const float single = std::bit_cast<float>(static_cast<std::uint32_t>(generator()));
        // NaN never equals itself, and -0 equals +0, so both are left out. For the finite nonzero
        // values that remain, equality means identical bits.
        if (std::isfinite(single) && single != 0.0f)
        {
            float back = 0.0f;
            const std::string text = NumberText::ToShortestString(single);
            ASSERT_TRUE(NumberText::TryParseFloat(text, back)) << text;
            ASSERT_EQ(back, single) << text;
        }
        // The generator yields 32 bits at a time, so two draws fill the 64 bits of a double.
        const std::uint64_t bits = (static_cast<std::uint64_t>(generator()) << 32) | generator();
        const double wide = std::bit_cast<double>(bits);
        if (std::isfinite(wide) && wide != 0.0)
        {
            double back = 0.0;
            const std::string text = NumberText::ToShortestString(wide);
            ASSERT_TRUE(NumberText::TryParseDouble(text, back)) << text;
            ASSERT_EQ(back, wide) << text;
        }
    }
    EXPECT_EQ(NumberText::ToShortestString(std::numeric_limits<float>::max()), "3.4028235E+38");
    EXPECT_EQ(NumberText::ToShortestString(-123.456), "-123.456");
    // The smallest denormal double is 4.94...E-324, but the single digit 5 already identifies it,
    // so no more digits may appear.
    EXPECT_EQ(NumberText::ToShortestString(5e-324), "5E-324");
}

TEST(NumberTextTest, RoundsHalfAwayFromZeroAtFifteenDigits)
{
    struct Case
    {
        double value;
        int digits;
        double expected;
    };
    // 1.005 is stored as 1.00499999999999989..., yet at fifteen digits it reads 1.00500000000000
    // and so becomes 1.01; 2.675 works the same way. 1.0049 is really below the tie and stays 1.0.
    // Negative digits round left of the point: 1234.5 at -2 gives 1200.
    const std::vector<Case> cases = {
        {250.5, 0, 251.0}, {2.5, 0, 3.0},    {-2.5, 0, -3.0},  {1.005, 2, 1.01},     {2.675, 2, 2.68},
        {0.125, 2, 0.13},  {1.0049, 2, 1.0}, {9.995, 2, 10.0}, {1234.5, -2, 1200.0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(NumberText::RoundHalfAwayFromZero(c.value, c.digits), c.expected)
            << c.value << " to " << c.digits;
    }
}

}  // namespace
}  // namespace engine
