// Rewarded buttons: the daily limit per placement by UTC day, its events and labels, and the availability
// checker.
#include <gtest/gtest.h>

#include "engine/base/Clock.h"
#include "engine/base/DateTime.h"
#include "engine/base/ManualClock.h"
#include "engine/base/SettingsStore.h"
#include "engine/base/TimeSpan.h"
#include "engine/ui/Text.h"
#include "game/ads/AdvertController.h"
#include "game/ads/ButtonRewardChecker.h"
#include "game/ads/RewardInvoker.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/startup/Tarvel.h"
#include "tests/game/support/ScriptedAds.h"
#include "tests/game/support/WalletFixture.h"

namespace metatest
{
namespace
{

// Drives rewarded buttons against a scripted advertising service and a hand-set clock, so that a
// day change is one assignment instead of a wait. MakeInvoker builds a button with its labels and
// three counting listeners, and Watch plays one video through to its reward. The tests then
// compare the counters, the labels and the settings store. The clock and the service are installed
// globally, and TearDown removes both before the base fixture ends.
class RewardInvokerTest : public WalletFixture
{
protected:
    void SetUp() override
    {
        WalletFixture::SetUp();
        // One minute before UTC midnight, so the countdown to the next day reads 00:01:00 and a
        // step of 61 s crosses into 15 March.
        clock.SetUtcNowTicks(engine::DateTime(2026, 3, 14, 23, 59, 0, 0, engine::DateTimeKind::Utc).Ticks());
        engine::Clock::Install(&clock);
        ads = std::make_shared<ScriptedAds>();
        tarvel::Tarvel::ServiceLocator().Bind<tarvel::IAdvertisingManager>().FromInstance(ads);
        controller = Make("Ads")->AddComponent<game::AdvertController>();
        Frames(1);
    }
    void TearDown() override
    {
        tarvel::Tarvel::ServiceLocator().UnBind<tarvel::IAdvertisingManager>();
        engine::Clock::Install(nullptr);
        WalletFixture::TearDown();
    }
    game::RewardInvoker* MakeInvoker()
    {
        engine::GameObject* object = Make("Invoker");
        // Inactive until the placement, labels and listeners are in place, so the counters also
        // catch events raised on activation.
        object->SetActive(false);
        auto* invoker = object->AddComponent<game::RewardInvoker>();
        invoker->placement = "gas_refill";
        invoker->useDailyLimit = true;
        invoker->attemptsText = MakeLabel("Attempts");
        invoker->cooldownText = MakeLabel("Cooldown");
        invoker->onRewarded.AddListener([this] { ++paid; });
        invoker->onAttemptsExhausted.AddListener([this] { ++exhausted; });
        invoker->onAttemptsAvailable.AddListener([this] { ++available; });
        object->SetActive(true);
        return invoker;
    }
    // ShowReward starts the video and the scripted Reward reports it as watched; both are needed
    // for one payout.
    void Watch(game::RewardInvoker* invoker)
    {
        invoker->ShowReward();
        ads->Reward();
    }

    engine::ManualClock clock;
    std::shared_ptr<ScriptedAds> ads;
    game::AdvertController* controller = nullptr;
    int paid = 0, exhausted = 0, available = 0;
};

TEST_F(RewardInvokerTest, ThreeVideosADayThenACountdownToUtcMidnightAndANewCount)
{
    game::RewardInvoker* invoker = MakeInvoker();
    EXPECT_EQ(invoker->attemptsText->GetText(), "3/3");
    for (int i = 0; i < 3; ++i)
        Watch(invoker);
    EXPECT_EQ(paid, 3);
    EXPECT_EQ(invoker->attemptsText->GetText(), "0/3");
    EXPECT_EQ(exhausted, 1);
    EXPECT_FALSE(engine::SettingsStore::Current().IsDirty());  // the count is saved at once

    // The list still holds the three earlier videos; emptied, it shows whether the fourth press
    // starts another.
    ads->shows.clear();
    invoker->ShowReward();  // a fourth press: no video, no second exhausted event
    EXPECT_TRUE(ads->shows.empty());
    EXPECT_EQ(exhausted, 1);
    Frames(1);
    EXPECT_EQ(invoker->cooldownText->GetText(), "00:01:00");

    // 23:59:00 plus 61 s is 00:00:01 on 15 March. The same invoker must notice the new day during
    // the next frame, without being rebuilt.
    clock.SetUtcNowTicks(clock.UtcNowTicks() + 61 * engine::TimeSpan::kTicksPerSecond);  // the next UTC day
    Frames(1);
    EXPECT_EQ(available, 1);
    EXPECT_EQ(invoker->RemainingAttempts(), 3);
    EXPECT_EQ(invoker->cooldownText->GetText(), "");
    EXPECT_EQ(engine::SettingsStore::Current().GetString(invoker->DateKey()), "20260315");
}

TEST_F(RewardInvokerTest, TheCountOfTheDaySurvivesARestartButNotADayChange)
{
    Watch(MakeInvoker());
    // Destroying the invoker and running a frame stands in for closing the app; the settings store
    // stays, so the next invoker must read its count from there: 3 - 1 = 2.
    engine::Object::Destroy(engine::GameObject::Find("Invoker"));
    Frames(1);
    EXPECT_EQ(MakeInvoker()->RemainingAttempts(), 2);

    engine::Object::Destroy(engine::GameObject::Find("Invoker"));
    Frames(1);
    // An hour on from 23:59 is 00:59 the next day, so this time the new day is met by an invoker
    // that is just starting.
    clock.SetUtcNowTicks(clock.UtcNowTicks() + engine::TimeSpan::kTicksPerHour);
    EXPECT_EQ(MakeInvoker()->RemainingAttempts(), 3);
}

TEST_F(RewardInvokerTest, TheCheckerShowsItsObjectWhileAVideoIsAvailable)
{
    engine::GameObject* target = Make("Offer");
    auto* checker = Make("Checker")->AddComponent<game::ButtonRewardChecker>();
    checker->placement = "chest_x3";
    checker->rewardObject = target;
    Frames(1);
    EXPECT_TRUE(target->ActiveSelf());
    // The checker gets no call here; it has to see the change by itself within one frame.
    ads->available = false;
    Frames(1);
    EXPECT_FALSE(target->ActiveSelf());
}

}  // namespace
}  // namespace metatest
