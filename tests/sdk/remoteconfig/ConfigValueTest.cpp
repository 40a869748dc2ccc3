// Conversions of remote-config texts: the lenient number grammar, booleans, Base64 and enumerations.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/base/LogCapture.h"
#include "sdk/core/logging/LogLevel.h"
#include "sdk/remoteconfig/ConfigValue.h"
#include "sdk/remoteconfig/RemoteConfigStatus.h"

namespace
{

using tarvel::ConfigValue;

TEST(ConfigValueTest, NumbersFollowTheInvariantGrammar)
{
    struct Case
    {
        const char* text;
        int32_t asInt;
        int64_t asLong;
        float asFloat;
    };
    // Whole-number reads accept "5.0" but give 0 for "5.5". They drop commas, so "3,5" is 35,
    // while fractional reads take the comma as the decimal point and get 3.5; "1,000.5" then has
    // two points and gives 0. Brackets or a trailing minus negate. 2147483648 is one past the
    // int32 range and gives 0 there instead of wrapping around, while the int64 read holds it.
    const Case cases[] = {
        {"5.0", 5, 5, 5.0f},
        {"5.5", 0, 0, 5.5f},
        {"1e3", 1000, 1000, 1000.0f},
        {"(7)", -7, -7, -7.0f},
        {"3,5", 35, 35, 3.5f},
        {"1,000.5", 0, 0, 0.0f},
        {"  -12  ", -12, -12, -12.0f},
        {"12-", -12, -12, -12.0f},
        {"\xC2\xA4"
         "4",
         4, 4, 4.0f},
        {"2147483648", 0, 2147483648LL, 2147483648.0f},
        {"-2147483648", std::numeric_limits<int32_t>::min(), -2147483648LL, -2147483648.0f},
        {"abc", 0, 0, 0.0f},
        {"", 0, 0, 0.0f},
        {"1e", 0, 0, 0.0f},
    };
    for (const Case& c : cases)
    {
        const ConfigValue value{std::string(c.text)};
        EXPECT_EQ(value.IntValue(), c.asInt) << c.text;
        EXPECT_EQ(value.LongValue(), c.asLong) << c.text;
        EXPECT_FLOAT_EQ(value.FloatValue(), c.asFloat) << c.text;
        // Comparing with the widened float works because each value in the table is exact in both
        // types. A row such as 0.1 would fail here, as 0.1f widens to a different double.
        EXPECT_DOUBLE_EQ(value.DoubleValue(), static_cast<double>(c.asFloat)) << c.text;
    }
}

TEST(ConfigValueTest, OnlyTrueInAnyCaseIsTrue)
{
    // Blanks around the word are ignored as well as its case.
    for (const char* text : {"true", "TRUE", " true ", "True"})
        EXPECT_TRUE(ConfigValue(text).BoolValue()) << text;
    for (const char* text : {"1", "yes", "", "truee", "false"})
        EXPECT_FALSE(ConfigValue(text).BoolValue()) << text;
}

TEST(ConfigValueTest, BytesDecodeBase64AndMalformedTextLogsAndGivesNothing)
{
    engine::LogCapture capture;
    EXPECT_EQ(ConfigValue("aGk=").BytesValue(), (std::vector<uint8_t>{'h', 'i'}));
    // Blanks are skipped even inside the Base64 text, not just at its ends.
    EXPECT_EQ(ConfigValue(" aG k= ").BytesValue(), (std::vector<uint8_t>{'h', 'i'}));
    EXPECT_TRUE(ConfigValue("").BytesValue().empty());
    // Counted before the malformed text, so this also proves that blanks and an empty text are
    // decoded without any message.
    EXPECT_EQ(capture.Texts().size(), 0u);
    EXPECT_TRUE(ConfigValue("a*b").BytesValue().empty());
    EXPECT_TRUE(capture.Contains("\"a*b cannot be parsed to BytesArray, returning empty array"));
}

TEST(ConfigValueTest, EnumsReadNamesOrNumbersWithExactCase)
{
    // The names are looked up in this registration, so it has to come before the first GetEnum.
    engine::TypeRegistry::RegisterEnum<tarvel::LogLevel>(
        [](engine::EnumBuilder<tarvel::LogLevel>& e)
        {
            e.Name("tarvel::LogLevel")
                .Value("Info", tarvel::LogLevel::Info)
                .Value("Error", tarvel::LogLevel::Error);
        });
    EXPECT_EQ(ConfigValue("Error").GetEnum<tarvel::LogLevel>(), tarvel::LogLevel::Error);
    EXPECT_EQ(ConfigValue("2").GetEnum<tarvel::LogLevel>(), tarvel::LogLevel::Error);
    // Names are matched exactly, so "error" is unknown and gives the zero value, with no second
    // try in another case.
    EXPECT_EQ(ConfigValue("error").GetEnum<tarvel::LogLevel>(), tarvel::LogLevel::Info);  // zero value
}

}  // namespace
