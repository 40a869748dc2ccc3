#include "game/missionui/MissionChestReward.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/core/GameObject.h"
#include "game/currency/CoinManager.h"
#include "tests/game/support/WalletFixture.h"

namespace metatest
{
namespace
{

using game::MissionChestReward;

TEST(MissionChestRewardPrices, HalfTheSumOfThreePricesAtLeastOne)
{
    struct Case
    {
        std::int64_t car, rope, income;
        int reward;
    } cases[] = {
        {100, 80, 100, 140},
        {1, 0, 0, 1},
        {0, 0, 0, 1},
        {INT_MAX, INT_MAX, 740'000'000, INT_MAX},  // summed in 64 bits, never wrapped negative
        {900'000'000, 900'000'000, 740'000'000, 1'270'000'000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MissionChestReward::RewardFromPrices(c.car, c.rope, c.income), c.reward) << c.car;
}

class MissionChestRewardTest : public WalletFixture
{
protected:
    void SetUp() override
    {
        WalletFixture::SetUp();
        coins = Make("Coins")->AddComponent<game::CoinManager>();
        chest = Make("Chest")->AddComponent<MissionChestReward>();
        chest->rewardMenu = Make("RewardMenu");
        Frames(1);
    }
    game::CoinManager* coins = nullptr;
    MissionChestReward* chest = nullptr;
};

TEST_F(MissionChestRewardTest, OneOpeningPaysOnceAfterTheRewardMenuShows)
{
    const int start = coins->Coins();
    EXPECT_TRUE(chest->Open(nullptr));
    EXPECT_FALSE(chest->Open(nullptr));  // ignored while opening
    EXPECT_EQ(chest->Reward(), 100);     // no upgrade manager
    chest->Claim();                      // the menu is not up yet
    EXPECT_EQ(coins->Coins(), start);
    Frames(400);  // past 0.5 + 0.3 + 2.5 s
    EXPECT_TRUE(chest->rewardMenu->ActiveSelf());
    chest->Claim();
    chest->Claim();
    EXPECT_EQ(coins->Coins(), start + 100);
    EXPECT_FALSE(chest->IsOpening());
    EXPECT_FALSE(chest->rewardMenu->ActiveSelf());
    chest->Claim();  // closed: nothing
    EXPECT_EQ(coins->Coins(), start + 100);

    int closed = 0;
    EXPECT_TRUE(chest->Open([&closed] { ++closed; }));
    Frames(400);
    chest->Claim();
    EXPECT_EQ(coins->Coins(), start + 200);
    EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace metatest
