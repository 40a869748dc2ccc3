/*
 * Fixes what JsonUtility reads from good and malformed JSON and the exact text it writes. Most
 * tests are tables: a text goes through Deserialize, or a value through Serialize, and the result
 * is compared with the expected one. Broken structure gives null or a partial value, whereas a bad
 * number throws, so the two kinds of failure have separate tests. The last tests join both
 * directions, first as a round trip and then under a locale with a decimal comma.
 */
#include <gtest/gtest.h>

#include <limits>
#include <locale>
#include <stdexcept>
#include <string>
#include <vector>

#include "sdk/core/utils/JsonUtility.h"

namespace tarvel
{
namespace
{

// A process-wide C++ locale with a decimal comma, as a user's device may have.
class CommaLocale
{
public:
    CommaLocale() : previous_(std::locale::global(std::locale(std::locale::classic(), new Comma))) {}
    ~CommaLocale() { std::locale::global(previous_); }

private:
    // Only the decimal point differs. Digit grouping keeps the default of std::numpunct, which is
    // none, so whole numbers look the same in this locale.
    struct Comma : std::numpunct<char>
    {
        char do_decimal_point() const override { return ','; }
    };
    std::locale previous_;
};

// One row of a reading table. The expected side is a JsonValue, so plain values, arrays and
// objects fit into the same table; the name appears only in failure messages.
struct ReadCase
{
    const char* name;
    std::string text;
    JsonValue expected;
};

// A default-made JsonValue is null. The text "null", an empty text and a list that is cut off all
// compare equal to it, so the result alone does not tell them apart.
JsonValue Nothing()
{
    return {};
}

TEST(JsonUtilityTest, ReadsValuesAndReaderQuirks)
{
    const std::vector<ReadCase> cases = {
        {"mixed object", R"({"a":1,"b":1.5,"c":[true,null,"x"]})",
         JsonObject{{"a", 1}, {"b", 1.5f}, {"c", JsonArray{true, nullptr, "x"}}}},
        {"members without a comma", R"({"a":1 "b":2})", JsonObject{{"a", 1}, {"b", 2}}},
        {"duplicate key overwrites in place", R"({"a":1,"b":2,"a":3})", JsonObject{{"a", 3}, {"b", 2}}},
        {"white space", "{ \"a\" :\t[ 1 ,\r\n2 ] }", JsonObject{{"a", JsonArray{1, 2}}}},
        {"extra commas skipped", "[,1,,2,]", JsonArray{1, 2}},
        {"only the first value", "[1] [2]", JsonArray{1}},
        {"trailing garbage ignored", R"({"a":1}garbage)", JsonObject{{"a", 1}}},
        {"array cut off", "[1,2", Nothing()},
        {"object cut off", R"({"a":1)", Nothing()},
        {"stray brace in a list reads as nothing", "[1}]", JsonArray{1, nullptr}},
        {"stray colon in a list", "[1:2]", JsonArray{1, nullptr, 2}},
        {"name that is not a string", "{a:1}", Nothing()},
        {"missing colon", R"({"a" 1})", Nothing()},
        {"unterminated string", R"("abc)", "abc"},
        {"unterminated string in a list", R"(["abc)", Nothing()},
        {"escapes", R"("q\" b\\ s\/ \b\f\n\r\t")", "q\" b\\ s/ \b\f\n\r\t"},
        {"unknown escape dropped", R"("a\qb")", "ab"},
        {"backslash at the end", "\"abc\\", "abc"},
        {"unicode escape", R"("caf\u00e9 \u00E9")", "caf\xC3\xA9 \xC3\xA9"},
        {"surrogate pair escape", R"("\ud83d\ude00")", "\xF0\x9F\x98\x80"},
        {"lone surrogate escape", R"("\ud83dx")", "\xEF\xBF\xBDx"},
        {"raw UTF-8 kept", "\"\xC3\xA9\"", "\xC3\xA9"},
        {"truncated \\u ends the string", R"("ab\u12)", "ab"},
        {"truncated \\u ends the string and the text", R"(["\u1"])", Nothing()},
        {"invalid hex drops the escape", R"("a\u12G4b")", "ab"},
        {"true", "true", true},
        {"false", " false ", false},
        {"null", "null", Nothing()},
        {"unknown word", "tru", Nothing()},
        {"empty text", "", Nothing()},
        {"white space only", " \t\r\n", Nothing()},
        {"negative zero int", "-0", 0},
        {"int range ends", "[-2147483648,2147483647]", JsonArray{-2147483647 - 1, 2147483647}},
        {"point makes a float", "[1.0,-0.5,2.5e3]", JsonArray{1.0f, -0.5f, 2500.0f}},
        {"float underflow reads as zero", "1.0e-60", 0.0f},
    };
    for (const ReadCase& c : cases)
    {
        const JsonValue actual = JsonUtility::Deserialize(c.text);
        // An int and a float of the same value compare unequal, so this also checks the kind of
        // each number; expected floats need their f suffix.
        EXPECT_EQ(actual, c.expected) << c.name << ": " << c.text << " -> " << JsonUtility::Serialize(actual);
    }
}

TEST(JsonUtilityTest, AMissingValueIsAMemberWithoutAValue)
{
    // A closing brace or a comma straight after the colon ends the member with null, and the
    // member stays in the object: {"a":} has one entry, not none. The brace closes only its own
    // object, so in {"o":{"a":},"b":2} the outer object goes on to read "b". A bracket in that
    // place, or the end of the text, makes the whole result null instead.
    const ReadCase cases[] = {
        {"before the closing brace", R"({"a":})", JsonObject{{"a", nullptr}}},
        {"with white space", "{ \"a\" :\n }", JsonObject{{"a", nullptr}}},
        {"after other members", R"({"a":1,"b":})", JsonObject{{"a", 1}, {"b", nullptr}}},
        {"in a nested object", R"({"o":{"a":},"b":2})",
         JsonObject{{"o", JsonObject{{"a", nullptr}}}, {"b", 2}}},
        {"in an object in a list", R"([{"a":},3])", JsonArray{JsonObject{{"a", nullptr}}, 3}},
        {"before a comma", R"({"a":,"b":1})", JsonObject{{"a", nullptr}, {"b", 1}}},
        {"a repeated name keeps the missing value", R"({"a":1,"a":})", JsonObject{{"a", nullptr}}},
        {"a bracket where a name should follow", R"({"a":]})", Nothing()},
        {"the object cut off after the colon", R"({"a":)", Nothing()},
    };
    for (const ReadCase& c : cases)
    {
        const JsonValue actual = JsonUtility::Deserialize(c.text);
        EXPECT_EQ(actual, c.expected) << c.name << ": " << c.text << " -> " << JsonUtility::Serialize(actual);
    }
}

TEST(JsonUtilityTest, NumberTypesFollowThePoint)
{
    const JsonValue value = JsonUtility::Deserialize("[7,7.0]");
    ASSERT_TRUE(value.IsArray());
    EXPECT_EQ(value.AsArray()[0].GetType(), JsonValue::Type::Int);
    EXPECT_EQ(value.AsArray()[1].GetType(), JsonValue::Type::Float);
}

TEST(JsonUtilityTest, BadNumbersThrowOutOfDeserialize)
{
    struct ThrowCase
    {
        std::string text;
        bool overflow;  // else a format error
    };
    // A number without a point is read as a 32-bit int, where an exponent is a format error: "1e5"
    // fails although "2.5e3" is accepted. "1.0e39" lies above the largest float, about 3.4e38, and
    // throws, while a value too small for a float reads as zero. The nested rows show that the
    // exception leaves every level of the reader and no partial value is returned.
    const std::vector<ThrowCase> cases = {
        {"2147483648", true}, {"-2147483649", true}, {R"({"id":9007199254740993})", true},
        {"1.0e39", true},     {"1e5", false},        {"-", false},
        {"1.5.5", false},     {"[1,12abc]", false},  {R"({"a":{"b":[0x10]}})", false},
    };
    for (const ThrowCase& c : cases)
    {
        // Both exception types derive from std::logic_error, so the exact type has to be named to
        // tell an overflow from a format error.
        if (c.overflow)
            EXPECT_THROW(JsonUtility::Deserialize(c.text), std::out_of_range) << c.text;
        else
            EXPECT_THROW(JsonUtility::Deserialize(c.text), std::invalid_argument) << c.text;
    }
}

TEST(JsonUtilityTest, DeepNestingGivesNothingInsteadOfExhaustingTheStack)
{
    // The first text is cut off and would give null at a modest depth too. The second closes every
    // bracket, so its null can come only from the nesting depth. A depth of 100 must still be
    // read, which bounds the limit from below.
    const std::string deep(200000, '[');
    EXPECT_TRUE(JsonUtility::Deserialize(deep).IsNull());
    EXPECT_TRUE(JsonUtility::Deserialize(deep + std::string(200000, ']')).IsNull());
    const std::string fine = std::string(100, '[') + std::string(100, ']');
    EXPECT_TRUE(JsonUtility::Deserialize(fine).IsArray());
}

struct WriteCase
{
    const char* name;
    JsonValue value;
    std::string expected;
};

TEST(JsonUtilityTest, WritesCompactTextWithUtf16Escapes)
{
    // A code point beyond the BMP becomes a surrogate pair: U+1F600 less 0x10000 is 0xF600, whose
    // upper ten bits 0x3D give d83d and whose lower ten bits 0x200 give de00. The literal "a\xFF"
    // is split from "b" because b is a hex digit and would join the escape. The string of control
    // characters is given its length so that the zero character counts. Negative zero loses its
    // sign, and a float without a fraction is written without a point.
    const std::vector<WriteCase> cases = {
        {"accent and line feed", JsonObject{{"v", "\xC3\xA9\n"}}, R"({"v":"\u00e9\n"})"},
        {"short escapes", "\" \\ \b \f \n \r \t", R"("\" \\ \b \f \n \r \t")"},
        {"slash kept, DEL escaped", "/\x7f", R"("/\u007f")"},
        {"other control characters", std::string("\x01\x1f\0", 3), R"("\u0001\u001f\u0000")"},
        {"beyond the BMP as two surrogates", "\xF0\x9F\x98\x80", R"("\ud83d\ude00")"},
        {"CJK in the BMP", "\xE4\xB8\xAD", R"("\u4e2d")"},
        {"invalid UTF-8 as the replacement",
         "a\xFF"
         "b",
         R"("a\ufffdb")"},
        {"printable ASCII as is", " ~az09{}", R"(" ~az09{}")"},
        {"single character", 'x', R"("x")"},
        {"null", nullptr, "null"},
        {"booleans", JsonArray{true, false}, "[true,false]"},
        {"integers",
         JsonArray{-5, std::int64_t{9007199254740993}, std::uint8_t{200}, std::uint32_t{4000000000u}},
         "[-5,9007199254740993,200,4000000000]"},
        {"floats shortest", JsonArray{1.5f, 0.1f, 3.0f, 1e-5f, -0.0f}, "[1.5,0.1,3,1E-05,0]"},
        {"doubles shortest", JsonArray{0.1, 1e20}, "[0.1,1E+20]"},
        {"non-finite numbers as null",
         JsonArray{std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                   -std::numeric_limits<float>::infinity()},
         "[null,null,null]"},
        {"insertion order", JsonObject{{"b", 1}, {"a", JsonObject{}}, {"c", JsonArray{}}},
         R"({"b":1,"a":{},"c":[]})"},
    };
    for (const WriteCase& c : cases)
        EXPECT_EQ(JsonUtility::Serialize(c.value), c.expected) << c.name;
}

TEST(JsonUtilityTest, WrittenTextReadsBack)
{
    // The float needs a fraction to survive the trip: 3.25 is written with a point and read as a
    // float, but 3.0 would be written as "3" and come back as an int, which compares unequal.
    const JsonObject original{
        {"event", "level_finish"},
        {"props", JsonObject{{"level", 12}, {"time", 3.25f}, {"name", "caf\xC3\xA9 \xF0\x9F\x98\x80 \"q\""}}},
        {"list", JsonArray{nullptr, true, JsonArray{1, 2}}},
    };
    const std::string text = JsonUtility::Serialize(original);
    EXPECT_EQ(JsonUtility::Deserialize(text), JsonValue(original)) << text;
    // Writing the value that was read gives the same text again, so member order and escapes are
    // stable as well.
    EXPECT_EQ(JsonUtility::Serialize(JsonUtility::Deserialize(text)), text);
}

TEST(JsonUtilityTest, IndependentOfTheProcessLocale)
{
    CommaLocale comma;
    // With the locale's comma, 1.5 would be written as 1,5, which a JSON array takes for two
    // numbers.
    EXPECT_EQ(JsonUtility::Deserialize("[1.5,2]"), JsonValue(JsonArray{1.5f, 2}));
    EXPECT_EQ(JsonUtility::Serialize(JsonArray{1.5f, 1234567, 2.25}), "[1.5,1234567,2.25]");
}

}  // namespace
}  // namespace tarvel
