#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/SettingsStore.h"
#include "sdk/core/utils/SaveUtility.h"

namespace tarvel
{
namespace
{

TEST(SaveUtilityTest, HashOfKnownTexts)
{
    // Worked from the rule (h1 = h2 = 5381; per pair h1 = h1*33 ^ first, h2 = h2*33 ^ second; a zero unit
    // ends; result h1 + h2*1566083941, all mod 2^32):
    //   ""   : h1 = h2 = 5381                      -> 5381 + 5381*1566083941 = 371857150
    //   "a"  : h1 = 177573 ^ 97 = 177604, h2 = 5381 -> 372029373
    //   "ab" : h1 = 177604, h2 = 177573 ^ 98 = 177607 -> 177604 + 177607*1566083941 = 1093630535
    struct Case
    {
        std::string text;
        std::int32_t hash;
    };
    const std::vector<Case> cases = {
        {"", 371857150},
        {"a", 372029373},
        {"ab", 1093630535},
        {"abc", 1099313834},
        {"hello", -327419862},  // wraps negative
        {"user-1234", 304505308},
        {"\xC3\xA9", 372029253},              // U+00E9 is one unit: h1 = 177573 ^ 0xE9
        {"\xF0\x9F\x98\x80", 1126268081},     // two surrogate units, one per half
        {std::string("a\0b", 3), 372029373},  // a zero unit ends the text: same as "a"
    };
    for (const Case& c : cases)
        EXPECT_EQ(SaveUtility::ComputeHash(c.text), c.hash) << c.text;
}

TEST(SaveUtilityTest, StoresAndComparesHashesInTheSettingsStore)
{
    auto previous = engine::SettingsStore::Install(engine::SettingsStore::OpenInMemory());
    EXPECT_FALSE(SaveUtility::HashExists("AppsFlyerId"));
    EXPECT_EQ(SaveUtility::GetHash("AppsFlyerId"), 0);

    SaveUtility::SaveHash("AppsFlyerId", "hello");
    EXPECT_TRUE(SaveUtility::HashExists("AppsFlyerId"));
    EXPECT_EQ(SaveUtility::GetHash("AppsFlyerId"), -327419862);
    EXPECT_EQ(SaveUtility::GetHash("AppsFlyerId"), SaveUtility::ComputeHash("hello"));
    EXPECT_NE(SaveUtility::GetHash("AppsFlyerId"), SaveUtility::ComputeHash("hellO"));
    engine::SettingsStore::Install(std::move(previous));
}

}  // namespace
}  // namespace tarvel
