/*
 * Checks how enum text becomes a number and how a number becomes text again, through the
 * registry's runtime description of an enum. Both tests call RegisterTestTypes first, because they
 * dereference the FindEnum result without a null check. One enum combines values as flags; the
 * other has two names for one value.
 */
#include "engine/reflect/EnumInfo.h"

#include <gtest/gtest.h>

#include "tests/engine/scene/DataTestTypes.h"

namespace datatest
{
namespace
{

TEST(EnumInfoTest, ParsingTable)
{
    RegisterTestTypes();
    const EnumInfo& ads = *TypeRegistry::FindEnum<AdKind>();
    struct Case
    {
        const char* text;
        bool ignoreCase;
        bool ok;
        int64_t value;
    };
    // The names used here are single bits: Banner 1, Interstitial 2, RewardedVideo 4. A comma list
    // combines them, so "RewardedVideo, Interstitial" gives 4 | 2 = 6. One empty or unknown
    // element fails the whole text.
    const Case cases[] = {
        {"Banner", false, true, 1},
        {"banner", false, false, 0},  // exact case by default
        {"banner", true, true, 1},
        {"  Interstitial ", false, true, 2},
        {"RewardedVideo, Interstitial", false, true, 6},
        {"rewardedvideo,banner", true, true, 5},
        {"Banner,", false, false, 0},
        {"Banner, Nope", false, false, 0},
        {"3", false, true, 3},
        {"-1", false, true, -1},  // numbers parse whether defined or not
        {"+12", false, true, 12},
        {"", false, false, 0},
        {"Nope", true, false, 0},
    };
    for (const Case& c : cases)
    {
        int64_t value = 0;
        EXPECT_EQ(ads.TryParse(c.text, value, c.ignoreCase), c.ok) << c.text;
        // A failing row checks only the return value; its 0 is a filler, not a promise about what
        // TryParse leaves in value.
        if (c.ok)
        {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
    EXPECT_EQ(ads.Parse<AdKind>("Banner, RewardedVideo"), static_cast<AdKind>(5));
    EXPECT_FALSE(ads.Parse<AdKind>("x").has_value());
}

TEST(EnumInfoTest, NamesDefinitionAndText)
{
    RegisterTestTypes();
    const EnumInfo& orientation = *TypeRegistry::FindEnum<Orientation>();
    EXPECT_EQ(orientation.FullName(), "datatest::Orientation");
    EXPECT_EQ(orientation.Name(), "Orientation");
    EXPECT_EQ(orientation.GetName(3), "LandscapeLeft");  // the first name registered for 3
    int64_t value = 0;
    // The second name for 3 still parses, although GetName answers with LandscapeLeft.
    ASSERT_TRUE(orientation.TryParse("Landscape", value));
    EXPECT_EQ(value, 3);
    EXPECT_TRUE(orientation.IsDefined(1));
    EXPECT_FALSE(orientation.IsDefined(2));
    EXPECT_TRUE(orientation.IsDefined("Landscape"));
    EXPECT_FALSE(orientation.IsDefined("landscape"));
    EXPECT_EQ(orientation.ToText(2), "2");

    const EnumInfo& ads = *TypeRegistry::FindEnum<AdKind>();
    EXPECT_TRUE(ads.IsFlags());
    EXPECT_EQ(ads.ToText(6), "Interstitial, RewardedVideo");
    EXPECT_EQ(ads.ToText(7), "Everything");  // a named combination keeps its name
    EXPECT_EQ(ads.ToText(0), "None");
    EXPECT_EQ(ads.ToText(8), "8");  // an undefined bit stays a number
}

}  // namespace
}  // namespace datatest
