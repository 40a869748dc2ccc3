/*
 * Checks the formatter that fills indexed placeholders, each with an optional alignment and
 * format, from a list of typed arguments. Well-formed input is covered by a table that must log no
 * error; malformed input must come back as its own raw text with one error logged. FormatTo is
 * checked for appending to existing text, and TextMemo for reusing a text until one of its keys
 * changes.
 */
#include "engine/base/TextFormat.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/LogCapture.h"

namespace engine
{
namespace
{

struct FormatCase
{
    const char* format;
    // The type of an argument matters as well as its value: 4.99f must print as 4.99, not with the
    // digits it gains when widened to double, 4.98999977.
    std::vector<FormatArg> args;
    const char* expected;
};

// Builds a time span argument at ten million ticks per second. The cast truncates, so fractions
// below one tick are dropped.
FormatArg Seconds(double seconds)
{
    return FormatArg::TimeSpanTicks{static_cast<std::int64_t>(seconds * 10000000.0)};
}

TEST(TextFormatTest, FormatsTheTableOfCases)
{
    // Some rows guard a particular step. 9007199254740993 is 2^53 + 1, which a double cannot hold,
    // so integers must not pass through one. The quotient 1.005 is stored slightly below that
    // value; 15 significant digits bring it back to 1.005, which then rounds to 1.01. 999.95
    // rounds to 1000.0 before grouping, or the comma would be missing. -0.4 rounds to zero and
    // loses its minus sign. 90061.5 seconds is 86400 + 3600 + 60 + 1.5, hence one day, one hour,
    // one minute and 1.5 seconds.
    const std::vector<FormatCase> cases = {
        // Defaults per argument type.
        {"{0}", {42}, "42"},
        {"{0}", {std::int64_t{9007199254740993}}, "9007199254740993"},
        {"{0}", {std::numeric_limits<std::int64_t>::min()}, "-9223372036854775808"},
        {"{0}", {std::numeric_limits<std::uint64_t>::max()}, "18446744073709551615"},
        {"{0}", {true}, "True"},
        {"{0}", {false}, "False"},
        {"{0}", {4.99f}, "4.99"},
        {"{0}", {1.1f}, "1.1"},
        {"{0}", {1000.0f}, "1000"},
        {"{0}", {1e-5f}, "1E-05"},
        {"{0}", {0.0001f}, "0.0001"},
        {"{0}", {16777216.0f}, "16777216"},
        {"{0}", {1e7f}, "1E+07"},
        {"{0}", {0.1}, "0.1"},
        {"{0}", {0.1 + 0.2}, "0.30000000000000004"},
        {"{0}", {123456789012345.0}, "123456789012345"},
        {"{0}", {1e15}, "1E+15"},
        {"{0}", {-0.0}, "0"},
        {"{0}", {std::numeric_limits<double>::quiet_NaN()}, "NaN"},
        // F: 15 significant digits, then halves away from zero (printf would give 250, 2, 1.00, 1.2).
        {"{0:F0}", {250.5}, "251"},
        {"{0:F0}", {2.5}, "3"},
        {"{0:F0}", {-2.5}, "-3"},
        {"{0:F0}", {0.5}, "1"},
        {"{0:F0}", {-0.4}, "0"},
        {"{0:F0}", {99.5f}, "100"},
        {"{0:F1}", {1.25}, "1.3"},
        {"{0:F1}", {0.05f}, "0.1"},
        {"{0:F2}", {1.005e6 / 1e6}, "1.01"},
        {"{0:F2}", {4.99f}, "4.99"},
        {"{0:F2}", {2.675f}, "2.68"},  // the float 2.6749999523 shows as the 2.675 it was written as
        {"{0:F2}", {7}, "7.00"},
        {"{0:F}", {1234.5}, "1234.50"},
        {"{3:F3}", {0, 0, 0, 2.0005}, "2.001"},
        {"{0:F2}", {std::numeric_limits<double>::infinity()}, "Infinity"},
        // N, D.
        {"{0:N0}", {1234567}, "1,234,567"},
        {"{0:N}", {-1234.5}, "-1,234.50"},
        {"{0:N1}", {999.95}, "1,000.0"},
        {"{0:N0}", {999}, "999"},
        {"{0:D3}", {7}, "007"},
        {"{0:D3}", {-7}, "-007"},
        {"{0:D}", {0}, "0"},
        // Custom patterns.
        {"{0:00}", {5}, "05"},
        {"{0:00}", {123}, "123"},
        {"{0:00}", {5.5}, "06"},
        {"{0:##}", {0}, ""},
        {"{0:##}", {42}, "42"},
        {"{0:0.0}", {2.25}, "2.3"},
        {"{0:0.00}", {0.125f}, "0.13"},
        {"{0:0.##}", {1.5}, "1.5"},
        {"{0:0.##}", {2.0}, "2"},
        {"{0:#,0}", {1234567}, "1,234,567"},
        {"{0:#,0}", {0}, "0"},
        {"{0:0 'm'}", {12}, "12 m"},
        {"{0:00}", {-3}, "-03"},
        {"{0:00-00}", {1234}, "12-34"},
        {"{0:0%}", {0.125f}, "13%"},
        // Alignment, counted in characters, not bytes.
        {"{0,6:F0}", {12.4f}, "    12"},
        {"[{1,-4}]", {0, "ab"}, "[ab  ]"},
        {"[{0,2}]", {"→"}, "[ →]"},
        {"[{0, 3}]", {7}, "[  7]"},
        {"[{0,2}]", {12345}, "[12345]"},
        // Escapes and literal text.
        {"{{x}}", {}, "{x}"},
        {"{{{0}}}", {7}, "{7}"},
        {"Best: {0:F0}m", {1234.56f}, "Best: 1235m"},
        {"{0} {1:F1} {2}", {"Coins", 2.25f, 3}, "Coins 2.3 3"},
        {"Монеты: {0} → {1}", {5, "готово"}, "Монеты: 5 → готово"},
        {"{0:F2}", {"text ignores formats"}, "text ignores formats"},
        // Time spans: components, whole seconds truncated.
        {"{0:hh\\:mm\\:ss}", {Seconds(3725)}, "01:02:05"},
        {"{0:hh\\:mm\\:ss}", {Seconds(3725.9)}, "01:02:05"},
        {"{0:mm\\:ss}", {Seconds(65)}, "01:05"},
        {"{0:h\\:mm\\:ss}", {Seconds(3725)}, "1:02:05"},
        {"{0:dd}", {Seconds(2 * 86400 + 3600)}, "02"},
        {"{0:ss}", {Seconds(59.99)}, "59"},
        {"{0}", {Seconds(90061.5)}, "1.01:01:01.5000000"},
        {"{0}", {Seconds(-5)}, "-00:00:05"},
    };
    // Opened before the loop so that it counts errors over the whole table; a right text with an
    // error logged still fails.
    LogCapture capture;
    for (const FormatCase& c : cases)
    {
        EXPECT_EQ(TextFormat::Format(c.format, c.args), c.expected) << "format " << c.format;
    }
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
}

TEST(TextFormatTest, VariadicFormMatchesTheVectorForm)
{
    const std::string name = "Ира";
    EXPECT_EQ(TextFormat::Format("{0}: {1:F1} / {2}", name, 1.25f, std::int64_t{5}), "Ира: 1.3 / 5");
    // Doubled braces are unescaped even when there are no arguments.
    EXPECT_EQ(TextFormat::Format("{{}}"), "{}");
    // FormatValue takes the bare format, without braces or index.
    EXPECT_EQ(TextFormat::FormatValue(250.5, "F0"), "251");
}

TEST(TextFormatTest, MalformedFormatGivesTheRawTextAndOneError)
{
    struct BadCase
    {
        const char* format;
        std::vector<FormatArg> args;
    };
    // The rows fail for different reasons: an unclosed placeholder, an index past the arguments,
    // an alignment that is not a number, a lone closing brace, a missing or non-numeric index, D
    // on a double, an unknown letter, pattern sections, and an unescaped colon in a time span. In
    // the last row the first placeholder is valid, so text already made for it must be dropped.
    const std::vector<BadCase> cases = {
        {"{0", {1}},
        {"{5}", {1}},
        {"{0,x}", {1}},
        {"a } b", {1}},
        {"{}", {1}},
        {"{a}", {1}},
        {"{0:D2}", {1.5}},
        {"{0:Q}", {1}},
        {"{0:0;-0}", {1}},
        {"{0:hh:mm}", {Seconds(60)}},
        {"{0:F0} {1", {250.5}},
    };
    for (const BadCase& c : cases)
    {
        // A new capture per case keeps errors of earlier cases out of the count.
        LogCapture capture;
        EXPECT_EQ(TextFormat::Format(c.format, c.args), c.format);
        const std::vector<std::string> errors = capture.Texts(LogLevel::Error);
        // Has to be an ASSERT, since the next line reads errors[0].
        ASSERT_EQ(errors.size(), 1u) << "format " << c.format;
        EXPECT_NE(errors[0].find(c.format), std::string::npos) << errors[0];
    }
}

TEST(TextFormatTest, FormatToAppendsAndRestoresOnError)
{
    LogCapture capture;
    std::string out = "Speed: ";
    const FormatArg args[] = {88.46f};
    EXPECT_TRUE(TextFormat::FormatTo(out, "{0:F1} km/h", args));
    EXPECT_EQ(out, "Speed: 88.5 km/h");
    out = "Speed: ";
    // One argument is passed, so {1} has no value. The 88.5 made for {0} must not remain: the
    // result is the old prefix followed by the raw format.
    EXPECT_FALSE(TextFormat::FormatTo(out, "{0:F1} {1}", args));
    EXPECT_EQ(out, "Speed: {0:F1} {1}");
}

// A memo makes its text again only when a key differs, a float's sign of zero included when keyed by bits.
TEST(TextMemoTest, MakesTheTextAgainOnlyWhenAKeyChanges)
{
    // The template arguments are the key types, in the order the keys follow the maker in Get.
    TextMemo<int, std::string> memo;
    int made = 0;
    // Passes the value and format both to the maker and as keys; a format left out of the keys
    // would leave a stale text when it alone changes.
    auto get = [&](int value, const std::string& format)
    {
        return memo.Get(
            [&]
            {
                ++made;
                return TextFormat::Format(format, value);
            },
            value, format);
    };
    EXPECT_EQ(get(3, "{0}s"), "3s");
    EXPECT_EQ(get(3, "{0}s"), "3s");
    EXPECT_EQ(made, 1);
    EXPECT_EQ(get(4, "{0}s"), "4s");
    EXPECT_EQ(get(4, "{0} s"), "4 s");
    // Five calls, three makings: the first, the change from 3 to 4, and the new format with 4
    // unchanged.
    EXPECT_EQ(made, 3);

    TextMemo<uint32_t> bits;
    // The key is 0, the same as a value-initialized uint32_t, yet a fresh memo must still call the
    // maker.
    EXPECT_EQ(bits.Get([] { return std::string("+0"); }, std::bit_cast<uint32_t>(0.0f)), "+0");
    // 0.0f == -0.0f is true, so a float key compared that way would keep the old text; the bit
    // patterns 0x00000000 and 0x80000000 differ.
    EXPECT_EQ(bits.Get([] { return std::string("-0"); }, std::bit_cast<uint32_t>(-0.0f)), "-0");
}

}  // namespace
}  // namespace engine
