/*
 * Checks the number formatting, decimal rounding and dictionary helpers of ConvertUtility against
 * fixed results. Each test stands alone and compares exact text or exact values, so a change in
 * tie handling or in the number of decimals shows at once. The one state that reaches beyond a
 * test is the process-wide C++ locale, which CommaLocale replaces for the length of a scope.
 */
#include <gtest/gtest.h>

#include <functional>
#include <locale>
#include <map>
#include <string>
#include <vector>

#include "sdk/core/utils/ConvertUtility.h"
#include "sdk/core/utils/JsonValue.h"

namespace tarvel
{
namespace
{

// Scope guard: the comma locale is global while the object lives, and the destructor puts the old
// one back so that later tests in the process do not inherit it.
class CommaLocale
{
public:
    // std::locale::global returns the locale it replaces, which is what the destructor needs. The
    // facet made with new is freed by the last locale that holds it, so nothing here deletes it.
    CommaLocale() : previous_(std::locale::global(std::locale(std::locale::classic(), new Comma))) {}
    ~CommaLocale() { std::locale::global(previous_); }

private:
    struct Comma : std::numpunct<char>
    {
        char do_decimal_point() const override { return ','; }
    };
    std::locale previous_;
};

TEST(ConvertUtilityTest, ToStringInvariantTable)
{
    struct Case
    {
        float value;
        int decimals;
        bool round;
        const char* expected;
    };
    // Ties go to the even digit: 0.125 is 12.5 hundredths and becomes 12, while 0.375 is 37.5
    // hundredths and becomes 38.
    const std::vector<Case> cases = {
        {3.0f, 1, false, "3.0"},    {3.0f, 1, true, "3.0"},      {0.5f, 2, false, "0.50"},
        {2.345f, 0, false, "2"},    {0.5f, 0, true, "0"},  // half to even
        {1.5f, 0, true, "2"},       {2.5f, 0, true, "2"},        {-2.5f, 0, true, "-2"},
        {0.125f, 2, true, "0.12"},                                // exact binary halves
        {0.375f, 2, true, "0.38"},  {1234.5f, -1, true, "1234"},  // decimals below 1: pattern "0"
        {19.99f, 2, true, "19.99"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConvertUtility::ToStringInvariant(c.value, c.decimals, c.round), c.expected)
            << c.value << " " << c.decimals << " " << c.round;
}

TEST(ConvertUtilityTest, DefaultsAreTwoDecimalsRounded)
{
    EXPECT_EQ(ConvertUtility::ToStringInvariant(4.999f), "5.00");
    EXPECT_EQ(ConvertUtility::ToStringInvariant(0.125), "0.12");
}

TEST(ConvertUtilityTest, TextIgnoresTheProcessLocale)
{
    CommaLocale comma;
    EXPECT_EQ(ConvertUtility::ToStringInvariant(1234.5f, 1, false), "1234.5");
}

TEST(ConvertUtilityTest, RoundToDecimalIsHalfToEvenInDouble)
{
    EXPECT_EQ(ConvertUtility::RoundToDecimal(2.5f, 0), 2.0f);
    EXPECT_EQ(ConvertUtility::RoundToDecimal(3.5f, 0), 4.0f);
    // The comparison is exact, so the result must be the very float nearest 0.12, not a double
    // close to it.
    EXPECT_EQ(ConvertUtility::RoundToDecimal(0.125f, 2), 0.12f);
    // 2.345f is slightly above 2.345 in binary, so it is not a tie.
    EXPECT_EQ(ConvertUtility::RoundToDecimal(2.345f, 2), 2.35f);
    EXPECT_EQ(ConvertUtility::RoundToDecimal(1.0000000001, 3), 1.0f);
}

TEST(ConvertUtilityTest, AddCopiesPairsAndOverwritesOnlyWhenAsked)
{
    const JsonObject addition{{"a", 2}, {"b", 3}};

    JsonObject kept{{"a", 1}};
    // Comparing addresses shows that Add changes its target in place and returns that same object.
    EXPECT_EQ(&ConvertUtility::Add(kept, addition, false), &kept);
    EXPECT_EQ(kept, (JsonObject{{"a", 1}, {"b", 3}}));

    JsonObject replaced{{"a", 1}};
    ConvertUtility::Add(replaced, addition, true);
    EXPECT_EQ(replaced, (JsonObject{{"a", 2}, {"b", 3}}));

    ConvertUtility::Add(replaced, JsonObject{}, true);
    EXPECT_EQ(replaced, (JsonObject{{"a", 2}, {"b", 3}}));

    std::map<std::string, int> map{{"x", 1}};
    ConvertUtility::Add(map, std::map<std::string, int>{{"x", 9}, {"y", 2}}, false);
    EXPECT_EQ(map, (std::map<std::string, int>{{"x", 1}, {"y", 2}}));
}

TEST(ConvertUtilityTest, DictionariesFromPairsKeepTheLastValue)
{
    const std::vector<std::pair<std::string, int>> pairs = {{"b", 1}, {"a", 2}, {"b", 3}};
    // "b" comes twice, with 1 and then 3, so three pairs give two entries and the later value
    // stays.
    const auto dictionary = ConvertUtility::ToDictionary(pairs);
    EXPECT_EQ(dictionary.size(), 2u);
    EXPECT_EQ(dictionary.at("b"), 3);

    // std::greater sorts the keys downwards, which puts "b" before "a".
    const auto sorted = ConvertUtility::ToSortedDictionary(pairs, std::greater<std::string>());
    ASSERT_EQ(sorted.size(), 2u);
    EXPECT_EQ(sorted.begin()->first, "b");
    EXPECT_EQ(sorted.begin()->second, 3);
}

}  // namespace
}  // namespace tarvel
