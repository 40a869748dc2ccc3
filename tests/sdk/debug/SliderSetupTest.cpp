// A slider's start value is kept inside its range.
#include <gtest/gtest.h>

#include "sdk/debug/SliderSetup.h"

namespace
{

TEST(SliderSetupTest, InitialIsClampedToTheNearestBound)
{
    struct Case
    {
        float min, max, initial, expected;
    };
    // In the last case the range is the single point 2, so 7 becomes 2.
    for (const Case c : {Case{0, 10, -3, 0}, Case{0, 10, 12, 10}, Case{0, 10, 4.5f, 4.5f}, Case{2, 2, 7, 2}})
    {
        const tarvel::SliderSetup setup(c.min, c.max, c.initial);
        EXPECT_FLOAT_EQ(setup.Initial, c.expected) << c.initial;
        // The constructor got three arguments only, so these two checks pin the defaults of the
        // other settings.
        EXPECT_TRUE(setup.IsIntValue);
        EXPECT_FALSE(setup.IsApplyValueFromStart);
    }
}

}  // namespace
