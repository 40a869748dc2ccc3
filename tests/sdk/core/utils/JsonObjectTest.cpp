/*
 * Checks that JsonObject keeps its insertion order and finds entries by key at several sizes, and
 * that JsonValue hands out a value only as a fitting type. The sized test replaces, removes, looks
 * up, appends and copies on one object, so each step relies on the state left by the step before.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sdk/core/utils/JsonValue.h"

namespace tarvel
{
namespace
{

std::vector<std::string> Keys(const JsonObject& object)
{
    std::vector<std::string> keys;
    for (const auto& [key, value] : object)
        keys.push_back(key);
    return keys;
}

// Small and large objects take different lookup paths; both must behave alike.
class JsonObjectTest : public ::testing::TestWithParam<int>
{
};

TEST_P(JsonObjectTest, KeepsInsertionOrderThroughSetAndRemove)
{
    const int count = GetParam();
    JsonObject object;
    std::vector<std::string> expected;
    // Keys go in from the highest number down: a count of 3 gives k2, k1, k0, an order that
    // sorting by key would not produce.
    for (int i = count - 1; i >= 0; --i)
    {
        object.Set("k" + std::to_string(i), i);
        expected.push_back("k" + std::to_string(i));
    }
    ASSERT_EQ(object.Count(), static_cast<std::size_t>(count));

    object.Set("k0", "replaced");  // keeps its position
    EXPECT_EQ(Keys(object), expected);
    EXPECT_EQ(*object.Find("k0"), JsonValue("replaced"));

    // Every size in the suite must be at least 2, or there would be no "k1" to remove.
    EXPECT_TRUE(object.Remove("k1"));
    EXPECT_FALSE(object.Remove("k1"));
    std::erase(expected, "k1");
    EXPECT_EQ(Keys(object), expected);

    for (int i = 0; i < count; ++i)
    {
        const std::string key = "k" + std::to_string(i);
        if (i == 1)
        {
            EXPECT_EQ(object.Find(key), nullptr);
            continue;
        }
        ASSERT_NE(object.Find(key), nullptr) << key;
        // "k0" has held text since the replacement above, so it is not read as a number.
        if (i != 0)
        {
            EXPECT_EQ(object.Find(key)->AsInt(), i);
        }
    }
    EXPECT_FALSE(object.Contains("missing"));

    object["new"] = 5;  // appended at the end
    EXPECT_EQ(Keys(object).back(), "new");
    // Reading a missing key through operator[] adds it with a null value. The count shows it: one
    // entry was removed, then "new" and "absent" were added, which makes count + 1.
    EXPECT_TRUE(object["absent"].IsNull());
    EXPECT_EQ(object.Count(), static_cast<std::size_t>(count) + 1);

    const JsonObject copy = object;  // the copy finds its own entries
    EXPECT_EQ(copy, object);
    EXPECT_EQ(copy.Find("new")->AsInt(), 5);
}

INSTANTIATE_TEST_SUITE_P(Sizes, JsonObjectTest, ::testing::Values(3, 11, 12, 13, 200));

TEST(JsonValueTest, TypedAccessRefusesOtherTypes)
{
    const JsonValue number = 7;
    EXPECT_EQ(number.AsInt(), 7);
    EXPECT_EQ(number.ToDouble(), 7.0);
    EXPECT_THROW(number.AsString(), std::logic_error);
    EXPECT_THROW(JsonValue("7").ToInt64(), std::logic_error);
    // The conversion cuts the fraction off and does not round: 2.9 gives 2.
    EXPECT_EQ(JsonValue(2.9f).ToInt64(), 2);
    EXPECT_NE(JsonValue(1), JsonValue(1.0f));  // kinds differ, as the reader keeps them apart
}

}  // namespace
}  // namespace tarvel
