/*
 * Covers the mission chest's payout, from the price formula to the timed opening and the two ways
 * of claiming it. The formula is checked on its own; the other tests open a chest, step frames
 * until the reward menu is up, claim, and compare the coins with the starting balance. Ads are
 * bound to the global service locator only on request, and TearDown unbinds them so that later
 * tests do not find them.
 */
#include "game/missionui/MissionChestReward.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/ads/AdvertController.h"
#include "game/currency/CoinManager.h"
#include "sdk/advertising/IAdvertisingManager.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/startup/Tarvel.h"
#include "tests/game/support/ScriptedAds.h"
#include "tests/game/support/WalletFixture.h"

namespace metatest
{
namespace
{

using game::MissionChestReward;

TEST(MissionChestRewardPrices, HalfTheSumOfThreePricesAtLeastOne)
{
    // Half of 100 + 80 + 100 is 140, and half of 1 rounds down to 0 and is raised to 1. In the
    // last row the sum of 2'540'000'000 is beyond an int but its half fits; in the row before it
    // even the half is too large and is held at INT_MAX.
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

// Rewarded videos that are always there and pay when the test says so.
using VideoAds = ScriptedAds;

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
    void TearDown() override
    {
        if (ads)
            tarvel::Tarvel::ServiceLocator().UnBind<tarvel::IAdvertisingManager>();
        WalletFixture::TearDown();
    }
    void BindAds()
    {
        ads = std::make_shared<VideoAds>();
        // Bound before the AdvertController is made, so that the controller can find the manager
        // when it starts.
        tarvel::Tarvel::ServiceLocator().Bind<tarvel::IAdvertisingManager>().FromInstance(ads);
        Make("Ads")->AddComponent<game::AdvertController>();
        chest->claimRewardedButton = Make("X3")->AddComponent<engine::Button>();
        Frames(1);
    }
    game::CoinManager* coins = nullptr;
    MissionChestReward* chest = nullptr;
    std::shared_ptr<VideoAds> ads;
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
    // A claimed chest can be opened again. The callback belongs to this opening and runs once,
    // when the claim closes it.
    EXPECT_TRUE(chest->Open([&closed] { ++closed; }));
    Frames(400);
    chest->Claim();
    EXPECT_EQ(coins->Coins(), start + 200);
    EXPECT_EQ(closed, 1);
}

TEST_F(MissionChestRewardTest, TheVideoPaysThreeTimesOnlyForItsOwnUnclaimedOpening)
{
    BindAds();
    const int start = coins->Coins();
    chest->Open(nullptr);
    Frames(400);
    EXPECT_TRUE(chest->claimRewardedButton->Interactable());
    chest->ClaimRewarded();
    ads->Reward();
    // Three times the plain reward of 100.
    EXPECT_EQ(coins->Coins(), start + 300);
    EXPECT_FALSE(chest->IsOpening());

    chest->Open(nullptr);  // a video still pending when the plain claim closes the chest
    Frames(400);
    chest->ClaimRewarded();
    chest->Claim();
    chest->Open(nullptr);  // and a new opening under way when the late reward arrives
    Frames(400);
    ads->Reward();
    // 300 from the first video and 100 from the plain claim. The late reward belongs to an opening
    // that is already closed, so it neither pays nor closes the new one.
    EXPECT_EQ(coins->Coins(), start + 400);
    EXPECT_TRUE(chest->IsOpening());
}

}  // namespace
}  // namespace metatest
