/*
 * Holds the fast JSON reader to what nlohmann's parser does. Texts of the first list go through
 * both, and ExpectSame walks the two trees side by side; texts of the second list must come back
 * as an empty optional instead of a partial tree. JsonFile::Parse then gets texts the fast reader
 * has refused, showing that valid ones still load without an error and a broken one ends in a
 * single message with its position.
 */
#include "engine/scene/JsonReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/LogCapture.h"
#include "engine/scene/JsonFile.h"

namespace engine
{
namespace
{

using Json = nlohmann::ordered_json;

// Equal values of equal kinds all the way down: the library's == calls 1 and 1u and 1.0 equal.
void ExpectSame(const Json& fast, const Json& slow, const std::string& where)
{
    // A fatal assertion returns from this call alone, so the calls above it go on with their next
    // member or element.
    ASSERT_EQ(fast.type(), slow.type()) << where;
    if (fast.is_object())
    {
        ASSERT_EQ(fast.size(), slow.size()) << where;
        // The sizes are equal here, so a cannot run past its end while b leads. An ordered_json
        // iterates in insertion order, so members in another order fail on the key.
        auto a = fast.begin();
        for (auto b = slow.begin(); b != slow.end(); ++a, ++b)
        {
            ASSERT_EQ(a.key(), b.key()) << where;
            ExpectSame(a.value(), b.value(), where + "." + b.key());
        }
    }
    else if (fast.is_array())
    {
        ASSERT_EQ(fast.size(), slow.size()) << where;
        for (size_t i = 0; i < slow.size(); ++i)
            ExpectSame(fast[i], slow[i], where + "[" + std::to_string(i) + "]");
    }
    else
        EXPECT_EQ(fast.dump(), slow.dump()) << where;
}

TEST(JsonReader, ReadsWhatTheLibraryReadsKindForKind)
{
    const std::vector<std::string> documents = {
        R"({"name": "Track", "active": true, "hidden": false, "parent": null})",
        R"({"mixed": [1, "two", [3], {"four": 4}, 5], "numbers": [ 1 , -2.5e1 ,3 ], "one": [7]})",
        R"({"vertices": [-15, -0.00023269653, 0, 1e3, 2.5E-3, -0, 0.1, 1.0, 123456789.125]})",
        // Either side of the short-decimal reading's limits: 2^53 digits, powers of ten up to 22.
        R"([0.000001, 1e22, 1e23, 0.1e22, 1e-22, 1e-23, 123.456e-20, 9007199254740992.0, 9007199254740993.0,
            -0.0, 0.30000000000000004, 5e-1, 1.5e+3, 3.14159265358979323846, 12345678901234567890.5,
            1.7976931348623157e308, 4.9e-324, 0.0000000000000000000000001, 7.0e-10, 1000000000000000000000.0])",
        R"([18446744073709551615, 18446744073709551616, -9223372036854775808, -9223372036854775809])",
        R"({"text": "\"q\" \\ \/ \b\f\n\r\t \u0041\u00e9\u4e2d \ud83d\ude00", "ru": "Монет: 5 → 2"})",
        R"({"a": 1, "b": 2, "a": 3})",  // a repeated key: first place, last value
        " \r\n\t{ \"empty\" : { } , \"none\" : [ ] , \"deep\" : [[[{\"x\": [[]]}]]] } \n",
        R"("just a string")",
        "42",
    };
    for (const std::string& text : documents)
    {
        const std::optional<Json> fast = JsonReader::TryParse(text);
        ASSERT_TRUE(fast) << text;
        // The text is the root of the reported path: a wrong second number is shown as the text
        // followed by .numbers[1].
        ExpectSame(*fast, Json::parse(text), text);
        EXPECT_EQ(fast->dump(2), Json::parse(text).dump(2)) << text;
    }
}

// Anything not plain valid JSON is left to the library, which words the error (or reads the oddity).
TEST(JsonReader, GivesUpOnAnythingButPlainValidJson)
{
    // The last groups break strings rather than structure. C0 AF is a two-byte form of a one-byte
    // character, ED A0 80 encodes the surrogate U+D800, and F4 90 80 80 gives U+110000, one past
    // the highest code point U+10FFFF. 1e999 is well formed but overflows a double.
    const std::vector<std::string> broken = {
        "",
        "{",
        R"({"a": 1,})",
        R"([1 2])",
        "[1,]",
        "[1,,2]",
        "[-, 1]",
        "[1e5e5]",
        "[1.5, 2",
        "[0.25, 1x]",
        R"({"a" 1})",
        R"({a: 1})",
        "tru",
        "01",
        "1.",
        "-",
        "1e",
        ".5",
        "+1",
        "1e999",
        "\"tab\there\"",
        "\"bad \\x escape\"",
        "\"lone \\udc00\"",
        "\"half \\ud83d pair\"",
        "\"\xC0\xAF overlong\"",
        "\"\xED\xA0\x80 surrogate\"",
        "\"\xF4\x90\x80\x80 too high\"",
        "\"cut \xE2\x82\"",
        "[1] [2]",
        "\"unterminated",
    };
    for (const std::string& text : broken)
        EXPECT_FALSE(JsonReader::TryParse(text)) << text;

    // Valid for the library, beyond the fast reader: a byte-order mark, nesting deeper than it goes.
    const std::string bom = "\xEF\xBB\xBF{\"a\": 1}";
    const std::string deep = std::string(600, '[') + std::string(600, ']');
    for (const std::string& text : {bom, deep})
    {
        EXPECT_FALSE(JsonReader::TryParse(text));
        // A new capture for each text keeps the error counts apart.
        LogCapture capture;
        EXPECT_TRUE(JsonFile::Parse(text, "odd.json"));
        EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
    }

    LogCapture capture;
    EXPECT_FALSE(JsonFile::Parse("{\"a\": 1,\n}", "broken.json"));
    ASSERT_EQ(capture.Texts().size(), 1u);
    EXPECT_EQ(capture.Texts()[0],
              "broken.json: broken JSON: parse error at line 2, column 1: syntax error while "
              "parsing object key - unexpected '}'; expected string literal");
}

}  // namespace
}  // namespace engine
