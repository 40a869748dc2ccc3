/*
 * Checks the exact text the client's JSON writer produces, first for single values and arrays,
 * then for nested objects. Comparing whole strings also pins the absence of spaces, the order of
 * keys and the form of escapes.
 */
#include "sdk/orvanta_client/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{

using tarvel::JsonArray;
using tarvel::JsonObject;
using tarvel::JsonValue;
using tarvel::OrvantaSDK::Json;

TEST(OrvantaJsonTest, ValuesAndEscapes)
{
    struct Case
    {
        JsonValue value;
        const char* json;
    };
    // Code 0x7e is written as it is, while 0x01 and 0x7f are escaped. For the surrogate pair,
    // U+1F600 less 0x10000 is 0xF600: its upper ten bits, 0x3D, give d83d and its lower ten,
    // 0x200, give de00. NaN and the infinities have no JSON number, so they become null.
    const Case cases[] = {
        {JsonValue(7), "7"},
        {JsonValue(std::int64_t{-9000000000}), "-9000000000"},
        {JsonValue(true), "true"},
        {JsonValue(), "null"},
        {JsonValue('c'), "\"c\""},
        {JsonValue(1.5f), "1.5"},
        {JsonValue(0.25), "0.25"},
        {JsonValue("a\"b\\c"), "\"a\\\"b\\\\c\""},
        {JsonValue("\b\f\n\r\t"), "\"\\b\\f\\n\\r\\t\""},
        {JsonValue("\x01~\x7f"), "\"\\u0001~\\u007f\""},
        // UTF-8 is decoded first: one code unit, not its two bytes; beyond the BMP, two surrogates.
        {JsonValue("\xc3\xaf"), "\"\\u00ef\""},
        {JsonValue("\xf0\x9f\x98\x80"), "\"\\ud83d\\ude00\""},
        {JsonValue(std::numeric_limits<double>::quiet_NaN()), "null"},
        {JsonValue(std::numeric_limits<float>::infinity()), "null"},
        {JsonValue(-std::numeric_limits<double>::infinity()), "null"},
        {JsonValue(JsonArray{JsonValue(1), JsonValue("x")}), "[1,\"x\"]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Json::Serialize(c.value), c.json);
}

TEST(OrvantaJsonTest, ObjectsKeepTheirOrderAndNest)
{
    JsonObject inner{{"z", JsonValue(1)}};
    // The keys are deliberately out of alphabetical order: a sorted container would put "a" first.
    // The NaN member keeps its key and gets null instead of being left out.
    const JsonObject object{{"b", JsonValue("\tx")}, {"a", JsonValue(inner)}, {"n", JsonValue(std::nan(""))}};
    EXPECT_EQ(Json::Serialize(object), "{\"b\":\"\\tx\",\"a\":{\"z\":1},\"n\":null}");
    EXPECT_EQ(Json::Serialize(JsonObject()), "{}");
}

}  // namespace
