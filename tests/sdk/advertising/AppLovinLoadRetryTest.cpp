// Load retries over the ad units: the next unit at once, a doubling wait after each failed round.
#include <gtest/gtest.h>

#include "sdk/advertising/AppLovinLoadRetry.h"

namespace
{

TEST(AppLovinLoadRetryTest, WaitsDoubleEachRoundUpToAMinuteAndAfterALoadStartAgain)
{
    struct Case
    {
        std::vector<std::string> units;
        std::vector<float> waits;  // after each of 14 failures
    };
    const Case cases[] = {
        {{"a", "b"}, {0, 2, 0, 4, 0, 8, 0, 16, 0, 32, 0, 64, 0, 64}},
        {{"a"}, {2, 4, 8, 16, 32, 64, 64, 64, 64, 64, 64, 64, 64, 64}},
        {{}, {2, 4, 8, 16, 32, 64, 64, 64, 64, 64, 64, 64, 64, 64}},  // no units: no division by zero
    };
    for (const Case& c : cases)
    {
        tarvel::AppLovinLoadRetry retry(c.units);
        std::vector<float> waits;
        for (int i = 0; i < 14; ++i)
            waits.push_back(retry.OnLoadFailed());
        EXPECT_EQ(waits, c.waits) << c.units.size() << " units";
    }
    tarvel::AppLovinLoadRetry retry({"a", "b"});
    EXPECT_EQ(retry.OnLoadFailed(), 0.0f);
    EXPECT_EQ(retry.CurrentAdUnit(), "b");
    retry.OnLoaded();
    EXPECT_EQ(retry.OnLoadFailed(), 0.0f);  // the count starts again
    EXPECT_EQ(retry.OnLoadFailed(), 2.0f);
}

}  // namespace
