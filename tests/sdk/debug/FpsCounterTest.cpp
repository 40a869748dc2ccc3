// The frame counter: the rate over the last five frame times, shown on the first frame and every third
// after, and nothing while the kept times sum to 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sdk/debug/FpsCounter.h"

namespace
{

TEST(FpsCounterTest, RefreshesEveryThirdFrameOverTheLastFiveTimes)
{
    tarvel::FpsCounter counter;
    std::vector<int> refreshed;
    const float times[] = {0.1f, 0.1f, 0.1f, 0.02f, 0.02f, 0.02f, 0.02f, 0.02f, 0.02f, 0.02f};
    for (int i = 0; i < 10; ++i)
        if (counter.AddFrame(times[i]))
            refreshed.push_back(i);
    EXPECT_EQ(refreshed, (std::vector<int>{0, 3, 6, 9}));
    EXPECT_EQ(counter.Text(), "50");  // five frames of 20 ms
}

TEST(FpsCounterTest, ZeroFrameTimesShowNothing)
{
    tarvel::FpsCounter counter;
    counter.AddFrame(0.0f);
    EXPECT_EQ(counter.Text(), "");
    counter.AddFrame(0.0f);
    counter.AddFrame(0.0f);
    counter.AddFrame(0.5f);  // 4 frames over 0.5 s
    EXPECT_EQ(counter.Text(), "8");
}

}  // namespace
