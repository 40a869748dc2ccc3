/*
 * Pins down how a list is saved as text under a settings key and loaded back, with a fresh
 * in-memory store installed before each test so that no record carries over from one test to the
 * next.
 */
#include "game/utils/SaveHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/RecordJsonError.h"
#include "engine/base/SettingsStore.h"

namespace
{

using game::SaveHelper;
using Texts = std::vector<std::string>;

class SaveHelperTest : public ::testing::Test
{
protected:
    void SetUp() override { engine::SettingsStore::Install(engine::SettingsStore::OpenInMemory()); }
    engine::SettingsStore& Store() { return engine::SettingsStore::Current(); }
};

TEST_F(SaveHelperTest, AListRoundTripsAndLoadAppends)
{
    SaveHelper::Save(Texts{"a", "b \"quoted\""}, "list");
    EXPECT_EQ(Store().GetString("list"), R"({"Data":["a","b \"quoted\""]})");
    Texts loaded{"kept"};
    SaveHelper::Load(loaded, "list");
    // Load adds to what the list already holds, so the second call gives 1 + 2 + 2 = 5 entries.
    SaveHelper::Load(loaded, "list");
    EXPECT_EQ(loaded, (Texts{"kept", "a", "b \"quoted\"", "a", "b \"quoted\""}));

    std::vector<int> numbers;
    SaveHelper::Save(std::vector<int>{3, -1}, "numbers");
    SaveHelper::Load(numbers, "numbers");
    EXPECT_EQ(numbers, (std::vector<int>{3, -1}));
}

TEST_F(SaveHelperTest, AnEmptyListStoresTheEmptyTextAndMissingKeysLoadNothing)
{
    SaveHelper::Save(Texts{}, "list");
    EXPECT_TRUE(Store().HasKey("list"));
    // The fallback differs from the empty text, so a stored empty record can be told from a
    // missing key.
    EXPECT_EQ(Store().GetString("list", "unset"), "");
    Texts loaded{"kept"};
    SaveHelper::Load(loaded, "list");
    SaveHelper::Load(loaded, "absent");
    EXPECT_EQ(loaded, Texts{"kept"});
}

TEST_F(SaveHelperTest, AnUnreadableRecordReachesTheCallerAsATypedErrorAndChangesNothing)
{
    // Broken syntax, numbers where strings are expected, and a string where the list should be.
    for (const char* text : {"{not json", R"({"Data":[1,2]})", R"({"Data":"x"})"})
    {
        Store().SetString("list", text);
        Texts loaded{"kept"};
        EXPECT_THROW(SaveHelper::Load(loaded, "list"), engine::RecordJsonError) << text;
        EXPECT_EQ(loaded, Texts{"kept"});
    }
}

}  // namespace
