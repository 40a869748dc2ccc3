#include "engine/scene/FlatJson.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/JsonReader.h"
#include "tests/support/Lcg.h"

namespace engine
{
namespace
{

using Json = nlohmann::ordered_json;

// Equal values of equal kinds all the way down: the library's == calls 1 and 1u and 1.0 equal.
void ExpectSame(const Json& flat, const Json& library, const std::string& where)
{
    ASSERT_EQ(flat.type(), library.type()) << where;
    ASSERT_EQ(flat.dump(), library.dump()) << where;
    if (flat.is_structured())
    {
        auto a = flat.begin();
        for (auto b = library.begin(); b != library.end(); ++a, ++b)
            ExpectSame(*a, *b, where + "/");
    }
}

// Strings whose stop (quote, escape, non-ASCII byte) falls at every place of the eight-byte steps.
std::vector<std::string> StringsAroundEachStop()
{
    std::vector<std::string> texts;
    for (size_t at = 0; at < 20; ++at)
        for (const char* stop : {"\\\"", "\\n", "\xC3\xA9", "\\u0041"})
            texts.push_back("[\"" + std::string(at, 'a') + stop + std::string(at % 7, 'b') + "\"]");
    return texts;
}

TEST(FlatJson, ReadsWhatTheLibraryReadsKindForKind)
{
    std::vector<std::string> documents = {
        R"({"name": "Track", "active": true, "hidden": false, "parent": null})",
        R"({"mixed": [1, "two", [3], {"four": 4}, 5], "numbers": [ 1 , -2.5e1 ,3 ], "one": [7]})",
        R"([0.000001, 1e22, 1e23, -0.0, 0.30000000000000004, 4.9e-324, 1.7976931348623157e308, 9007199254740993.0])",
        R"([18446744073709551615, 18446744073709551616, -9223372036854775808, -9223372036854775809, -0, 0])",
        R"({"text": "\"q\" \\ \/ \b\f\n\r\t \u0041\u00e9\u4e2d \ud83d\ude00", "ru": "Монет: 5 → 2"})",
        " \r\n\t{ \"empty\" : { } , \"none\" : [ ] , \"deep\" : [[[{\"x\": [[]]}]]] } \n",
        "{\n" + std::string(17, ' ') + "\"a\":" + std::string(9, ' ') + "[\n\t 1,\r\n" + std::string(8, ' ') +
            "2]}",
        R"("just a string")",
        "42",
    };
    for (std::string& text : StringsAroundEachStop())
        documents.push_back(std::move(text));
    for (const std::string& text : documents)
    {
        const std::optional<FlatJson> flat = FlatJson::TryParse(text);
        ASSERT_TRUE(flat) << text;
        ExpectSame(FlatJson::ToJson(flat->Root()), Json::parse(text), text);
    }
}

// Number texts of every length of integer and fraction part (the digits are read eight at a time), shortest
// float and double texts, 17-digit doubles, exponents, signed zeros and the integer limits.
std::vector<std::string> NumberTexts()
{
    std::vector<std::string> texts = {"0",
                                      "-0",
                                      "0.0",
                                      "-0.0",
                                      "1",
                                      "-1",
                                      "0.5",
                                      "1.37",
                                      "9007199254740992",
                                      "9007199254740993",
                                      "-9007199254740993",
                                      "9223372036854775807",
                                      "9223372036854775808",
                                      "-9223372036854775808",
                                      "-9223372036854775809",
                                      "18446744073709551615",
                                      "18446744073709551616",
                                      "99999999999999999999",
                                      "1e0",
                                      "1E22",
                                      "1e23",
                                      "2.5e-3",
                                      "-7.25E+12",
                                      "4.9e-324",
                                      "2.2250738585072014e-308",
                                      "1.7976931348623157e308",
                                      "0.000000000000000000001",
                                      "0.1e-0",
                                      "123456789012345678901234567890",
                                      "0.12345678901234567890123456789",
                                      "1.00000000000000011102230246251565"};
    testsupport::Lcg random(14);
    const auto digits = [&](int count)
    {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += static_cast<char>('0' + random.Below(10));
        return text;
    };
    for (int whole = 1; whole <= 21; ++whole)
        for (int fraction = 0; fraction <= 21; ++fraction)
        {
            std::string text = std::to_string(1 + random.Below(9)) + digits(whole - 1);
            if (fraction > 0)
                text += "." + digits(fraction);
            texts.push_back(random.Below(2) == 0 ? text : "-" + text);
            texts.push_back("0." + std::string(static_cast<size_t>(fraction), '0') + digits(whole));
        }
    // Mesh data writes small magnitudes with short exponents ("1.4305115e-05"): scaled once when the power
    // of ten stays within 22, in full otherwise.
    for (int whole = 1; whole <= 8; ++whole)
        for (const int fraction : {0, 1, 7, 8, 9, 15, 16, 17})
            for (const int exponent : {-25, -23, -22, -12, -5, -1, 0, 3, 22, 23, 25, 300})
            {
                std::string text = std::to_string(1 + random.Below(9)) + digits(whole - 1);
                if (fraction > 0)
                    text += "." + digits(fraction);
                const char* marks[] = {"e", "E", "e+", "e0"};
                text += exponent < 0 ? "e-" + std::to_string(-exponent)
                                     : marks[random.Below(4)] + std::to_string(exponent);
                texts.push_back(random.Below(2) == 0 ? text : "-" + text);
            }
    char buffer[64];
    for (int i = 0; i < 3000; ++i)
    {
        std::uint64_t bits = 0;
        for (int k = 0; k < 4; ++k)
            bits = (bits << 16) | random.Below(1 << 16);
        const double wide = std::bit_cast<double>(bits);
        const auto narrow = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        const double scaled = random.Next(-1000.0f, 1000.0f);  // mesh coordinates
        for (const double value : {wide, static_cast<double>(narrow), scaled})
        {
            if (!std::isfinite(value))
                continue;
            texts.emplace_back(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
            texts.emplace_back(
                buffer,
                std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 17).ptr);
        }
        if (std::isfinite(narrow))
            texts.emplace_back(buffer, std::to_chars(buffer, buffer + sizeof buffer, narrow).ptr);
    }
    return texts;
}

// Each number alone (its digits run to the end of the text), in a short array and among others in a long
// one: the same kind and the same value to the bit as the library gives, through both readers.
TEST(FlatJson, NumbersReadToTheBitAsTheLibraryReadsThem)
{
    const std::vector<std::string> numbers = NumberTexts();
    std::vector<std::string> documents;
    std::string all = "[";
    for (const std::string& number : numbers)
    {
        documents.push_back(number);
        documents.push_back("[" + number + "]");
        all += (all.size() > 1 ? ", " : "") + number;
    }
    // Every text above is one the library reads: the long list is compared, not only refused.
    ASSERT_TRUE(Json::accept(all + "]"));
    documents.push_back(all + "]");
    for (const std::string& text : documents)
    {
        Json library;
        try
        {
            library = Json::parse(text);
        }
        catch (const Json::exception&)
        {
            EXPECT_FALSE(FlatJson::TryParse(text)) << text;
            EXPECT_FALSE(JsonReader::TryParse(text)) << text;
            continue;
        }
        const std::optional<FlatJson> flat = FlatJson::TryParse(text);
        const std::optional<Json> reader = JsonReader::TryParse(text);
        ASSERT_TRUE(flat) << text;
        ASSERT_TRUE(reader) << text;
        ExpectSame(FlatJson::ToJson(flat->Root()), library, text.substr(0, 60));
        ExpectSame(*reader, library, text.substr(0, 60));
    }
}

// A list of numbers long enough to be read in pieces at once: the same nodes as the library's values, with
// every separator the tools and hands write; an item that is not a number anywhere in it (a literal, a
// nested value, a string) sends it back to the item by item reading, and a broken item or separator anywhere
// refuses the whole text, as the library does.
TEST(FlatJson, LongListsReadInPiecesAsTheLibraryReadsThem)
{
    const std::vector<std::string> numbers = NumberTexts();
    const char* separators[] = {", ", ",", " , ", ",\n    ", "\t,\r\n"};
    std::vector<std::string> items;
    size_t bytes = 0;
    for (size_t i = 0; bytes < 400 * 1024; ++i)
    {
        items.push_back(numbers[i % numbers.size()]);
        bytes += items.back().size() + 2;
    }
    const auto list = [&](size_t at, const std::string& odd)
    {
        std::string text = "{\"mesh\": [";
        for (size_t i = 0; i < items.size(); ++i)
        {
            if (i > 0)
                text += separators[i % 5];
            text += i == at ? odd : items[i];
        }
        return text + " ], \"after\": [1, 2]}";
    };
    const std::string plain = list(items.size(), "");
    ASSERT_TRUE(Json::accept(plain));
    const std::optional<FlatJson> flat = FlatJson::TryParse(plain);
    ASSERT_TRUE(flat);
    ExpectSame(FlatJson::ToJson(flat->Root()), Json::parse(plain), "plain list");

    const size_t n = items.size();
    for (const size_t at : {size_t{0}, n / 3, n / 2, n - 1})
    {
        for (const char* odd : {"true", "[1, {\"k\": 3}]", "\"text\""})
        {
            const std::string text = list(at, odd);
            const std::optional<FlatJson> mixed = FlatJson::TryParse(text);
            ASSERT_TRUE(mixed) << odd << " at " << at;
            ExpectSame(FlatJson::ToJson(mixed->Root()), Json::parse(text),
                       std::string(odd) + " in a long list");
        }
        for (const char* broken : {"", "1.", "+1", "1 2", "0x10", "1/2", "1e", "--1", "1,", ",1"})
        {
            const std::string text = list(at, broken);
            EXPECT_FALSE(Json::accept(text)) << broken << " at " << at;
            EXPECT_FALSE(FlatJson::TryParse(text)) << broken << " at " << at;
        }
    }
    // A comma before the closing bracket.
    std::string trailing = plain;
    trailing.insert(trailing.find(" ], \"after\""), ",");
    EXPECT_FALSE(FlatJson::TryParse(trailing));
}

// What the flat reader does not take is left to the general reader, which words the error or reads the
// oddity: broken text, repeated names (the library keeps the last value at the first place), deep nesting.
TEST(FlatJson, GivesUpOnBrokenTextRepeatedNamesAndDeepNesting)
{
    std::string manyMembers = "{";
    for (int i = 0; i < 40; ++i)
        manyMembers += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
    const std::vector<std::string> texts = {
        "",
        "{",
        R"({"a": 1,})",
        "[1,,2]",
        "1e999",
        "\"tab\there\"",
        "\"" + std::string(13, 'a') + "\x01" + "\"",
        "\"" + std::string(13, 'a') + "\xC0\xAF\"",
        "\"" + std::string(30, 'a'),
        "\"\xED\xA0\x80 surrogate\"",
        "[1] [2]",
        R"({"a": 1, "b": 2, "a": 3})",
        R"({"x": {"a": 1, "a\u0000": 2, "\u0061": 3}})",
        manyMembers + "\"k7\": 0}",
        std::string(600, '[') + std::string(600, ']'),
    };
    for (const std::string& text : texts)
        EXPECT_FALSE(FlatJson::TryParse(text)) << text;
    EXPECT_TRUE(FlatJson::TryParse(manyMembers + "\"k40\": 0}"));

    // Broken numbers with plenty of text after them, at the start of a list and among its items.
    std::string rest;
    for (int i = 0; i < 30; ++i)
        rest += ", 0.5";
    for (const char* number :
         {"01",  "-01.5", "00.5",   "1.",   "1.e5",  ".5",  "-",     "--1",     "+1",  "-.5", "1e",
          "1e+", "1E-",   "1.5e-x", "0x10", "1.5.3", "12a", "1e5.5", "1.2e3e4", "-0.", "- 1"})
        for (const std::string& text :
             {"[" + std::string(number) + rest + "]", "[7, " + std::string(number) + rest + "]"})
        {
            EXPECT_FALSE(Json::accept(text)) << text;
            EXPECT_FALSE(FlatJson::TryParse(text)) << text;
            EXPECT_FALSE(JsonReader::TryParse(text)) << text;
        }
}

TEST(FlatJson, ValuesAnswerAsADocumentWould)
{
    const std::string text = R"({"flat": [1, "b", null], "mixed": [[1, 2], {"k": true}, 3], "s": "x"})";
    const std::optional<FlatJson> flat = FlatJson::TryParse(text);
    ASSERT_TRUE(flat);
    const FlatJson::Value root = flat->Root();
    EXPECT_TRUE(root.contains("s"));
    EXPECT_FALSE(root.contains("t"));
    EXPECT_TRUE(root["t"].is_null());
    EXPECT_EQ(root["flat"][1].Text(), "b");
    EXPECT_TRUE(root["flat"][3].is_null());  // past the end
    EXPECT_EQ(root["mixed"][2].Number<int>(), 3);
    EXPECT_TRUE(root["mixed"][1]["k"].Bool());
    EXPECT_EQ(root["mixed"][0].size(), 2u);
    EXPECT_EQ(root["s"].size(), 1u);
    EXPECT_EQ(root["t"].size(), 0u);
    std::vector<std::string_view> names;
    for (const auto& [name, value] : root.items())
        names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string_view>{"flat", "mixed", "s"}));
}

}  // namespace
}  // namespace engine
