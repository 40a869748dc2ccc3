// The timed chest: its timer across restarts and clock changes, the countdown text, and one payout per
// opening whichever button is pressed how often.
#include "game/chest/ChestSystem.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/DateTime.h"
#include "engine/base/LogCapture.h"
#include "engine/base/ManualClock.h"
#include "engine/base/SettingsStore.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/AdvertController.h"
#include "game/currency/CoinManager.h"
#include "game/run/GameManager.h"
#include "sdk/advertising/IAdvertisingManager.h"
#include "sdk/analytics/core/IAppMetricaAnalytics.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/core/utils/JsonObject.h"
#include "sdk/core/utils/JsonUtility.h"
#include "tests/game/support/ScriptedAds.h"
#include "tests/game/support/WalletFixture.h"

namespace metatest
{
namespace
{

using game::ChestSystem;
// Runs the chest against a hand-moved clock, with the time it becomes ready kept in the settings
// store as a decimal tick count. Tests first store a ready time and bind the services they need,
// then call MakeChest, whose single frame starts the chest. From there the countdown is moved by
// frames and not by the clock. OpenReadyChest goes on to the reward menu, where the claim tests
// compare coins, game state and the newly stored time.
constexpr std::int64_t kSecond = 10'000'000;

// The vendor service as the game reaches it: one line per event ("OpenChest {...} force=0").
class RecordingAppMetrica : public tarvel::IAppMetricaAnalytics
{
public:
    std::vector<std::string> events;
    void SendEvent(std::string_view name, const tarvel::JsonObject* properties, bool force) override
    {
        // Missing properties are written as "-", and the bool becomes 0 or 1, so a whole event can
        // be compared as one string.
        events.push_back(std::string(name) + " " +
                         (properties ? tarvel::JsonUtility::Serialize(*properties) : "-") +
                         " force=" + std::to_string(force));
    }
};

class ChestSystemTest : public WalletFixture
{
protected:
    void SetUp() override
    {
        WalletFixture::SetUp();
        engine::Clock::Install(&clock);
        coins = Make("Coins")->AddComponent<game::CoinManager>();
        run = Make("Run")->AddComponent<game::GameManager>();
    }
    void TearDown() override
    {
        // Just the tests that called BindAds have a binding to take out.
        if (ads)
            tarvel::Tarvel::ServiceLocator().UnBind<tarvel::IAdvertisingManager>();
        WalletFixture::TearDown();
    }
    // The chest as a scene starts it: buttons, labels and the reward menu.
    ChestSystem* MakeChest()
    {
        // The fields are filled after AddComponent but before the frame that starts the chest.
        // That frame also counts, so a fresh countdown is already 1/120 s shorter when this
        // returns.
        chest = Make("Chest")->AddComponent<ChestSystem>();
        chest->chestButton = Make("ChestButton")->AddComponent<engine::Button>();
        chest->timerText = MakeLabel("Timer");
        chest->openLabel = Make("Open");
        chest->rewardMenu = Make("RewardMenu");
        chest->claimButton = Make("Claim")->AddComponent<engine::Button>();
        chest->claimRewardedButton = Make("ClaimX3")->AddComponent<engine::Button>();
        Frames(1);
        return chest;
    }
    void StoreReady(std::int64_t ticks)
    {
        engine::SettingsStore::Current().SetString(ChestSystem::CHEST_READY_TIME_KEY, std::to_string(ticks));
    }
    std::int64_t StoredReady() const
    {
        // std::stoll throws when the text does not begin with a number, which gtest reports as a
        // failure of the test.
        return std::stoll(engine::SettingsStore::Current().GetString(ChestSystem::CHEST_READY_TIME_KEY));
    }
    void BindAds()
    {
        // Call this before the chest is made, so that the service and the controller exist when it
        // starts.
        ads = std::make_shared<ScriptedAds>();
        tarvel::Tarvel::ServiceLocator().Bind<tarvel::IAdvertisingManager>().FromInstance(ads);
        Make("Ads")->AddComponent<game::AdvertController>();
    }
    // Ready at once, opened, and the reward menu up (3.3 s of sequence).
    void OpenReadyChest()
    {
        // A ready time one second in the past makes the chest ready on its first frame. The
        // ASSERTs below leave this helper alone on failure; the calling test carries on.
        StoreReady(clock.UtcNowTicks() - kSecond);
        MakeChest();
        ASSERT_TRUE(chest->IsReady());
        chest->chestButton->onClick.Invoke();
        ASSERT_TRUE(chest->IsOpening());
        // 400 frames of 1/120 s are 3.33 s, just past the sequence.
        Frames(400);
        ASSERT_TRUE(chest->rewardMenu->ActiveSelf());
    }

    engine::ManualClock clock{engine::DateTime(2025, 6, 1, 12, 0, 0).Ticks()};
    game::CoinManager* coins = nullptr;
    game::GameManager* run = nullptr;
    ChestSystem* chest = nullptr;
    std::shared_ptr<ScriptedAds> ads;
};

TEST_F(ChestSystemTest, TheTimerRunsOnWhileTheAppIsClosed)
{
    struct Case
    {
        const char* name;
        const char* stored;  // nullptr: nothing stored; "@+N": now + N seconds
        double closedFor;    // seconds between storing and starting
        float timer;         // seconds left at start
        bool storesFullInterval;
    };
    // In the second row the chest is due in 600 s and the app is closed for 240 s, which leaves
    // 360 s. In the third, 30 - 60 is below zero and counts as 0. The last three hold text that is
    // no usable tick count, the final one being too large for 64 bits, and fall back to the full
    // 900 s.
    const Case cases[] = {
        {"first start", nullptr, 0.0, 900.0f, true},
        {"ten minutes left, closed for four", "@+600", 240.0, 360.0f, false},
        {"ripe while closed", "@+30", 60.0, 0.0f, false},
        {"unreadable", "soon", 0.0, 900.0f, true},
        {"negative", "-5", 0.0, 900.0f, true},
        {"beyond the calendar", "99999999999999999999", 0.0, 900.0f, true},
    };
    for (const Case& c : cases)
    {
        // Each row has its own SetUp and TearDown, on top of the ones gtest runs around the test.
        // The clock is not set back between rows, so times are always taken relative to its
        // current value.
        SetUp();
        // Skipping the '@' leaves text such as "+600", which std::stoll reads with its sign.
        if (c.stored && c.stored[0] == '@')
            StoreReady(clock.UtcNowTicks() + std::stoll(c.stored + 1) * kSecond);
        else if (c.stored)
            engine::SettingsStore::Current().SetString(ChestSystem::CHEST_READY_TIME_KEY, c.stored);
        // The clock moves after the time is stored and before the chest exists, just as it would
        // with the app closed.
        clock.Advance(c.closedFor);
        const std::int64_t now = clock.UtcNowTicks();
        MakeChest();
        EXPECT_NEAR(chest->Timer(), std::max(0.0f, c.timer - 1.0f / 120.0f), 0.01f)
            << c.name;  // one frame ran
        if (c.storesFullInterval)
        {
            EXPECT_EQ(StoredReady(), now + 900 * kSecond) << c.name;
        }
        TearDown();
    }
}

TEST_F(ChestSystemTest, TheCountdownFloorsAndTheChestRipensOnGameTime)
{
    // 61 s are 7320 frames. MakeChest runs 1 and the next minute 7200, which leaves 119 frames or
    // 0.99 s; the last 120 frames then pass zero by one.
    StoreReady(clock.UtcNowTicks() + 61 * kSecond);
    MakeChest();
    EXPECT_EQ(chest->timerText->GetText(), "01:00");  // 60.99 s left
    Frames(120 * 60);
    EXPECT_EQ(chest->timerText->GetText(), "00:00");  // the last second shows 00:00
    EXPECT_FALSE(chest->IsReady());
    EXPECT_FALSE(chest->openLabel->ActiveSelf());
    Frames(120);
    EXPECT_TRUE(chest->IsReady());
    EXPECT_TRUE(chest->openLabel->ActiveSelf());
    EXPECT_FALSE(chest->timerText->GetGameObject().ActiveSelf());

    // Moving the wall clock does not touch a running countdown: it is re-read only at start.
    StoreReady(clock.UtcNowTicks() + 61 * kSecond);
    clock.Advance(3600.0);
    EXPECT_TRUE(chest->IsReady());
}

TEST_F(ChestSystemTest, OpeningNeedsAReadyChestInTheMenu)
{
    StoreReady(clock.UtcNowTicks() + 60 * kSecond);
    MakeChest();
    chest->chestButton->onClick.Invoke();
    EXPECT_FALSE(chest->IsOpening());  // not ready

    TearDown();
    SetUp();
    // This chest is ready, so the Driving state is the one thing left that can refuse the press.
    StoreReady(clock.UtcNowTicks() - kSecond);
    MakeChest();
    run->SetState(game::GameState::Driving);
    chest->chestButton->onClick.Invoke();
    EXPECT_FALSE(chest->IsOpening());  // during a run
}

TEST_F(ChestSystemTest, OpeningReportsThePlainRunCountToTheVendorWhenItIsBound)
{
    game::GameManager::SetAttempts(7);
    std::shared_ptr<RecordingGameService> screens = RecordAnalytics();
    OpenReadyChest();  // no vendor service bound: the opening goes on without its report
    EXPECT_EQ(run->CurrentState(), game::GameState::Chest);

    TearDown();
    SetUp();
    // The run count and the recorder are set again after the restart, before the chest opens. With
    // 7 finished attempts the vendor gets 7, while the screen action gets 7 + 1 = 8.
    game::GameManager::SetAttempts(7);
    screens = RecordAnalytics();
    auto vendor = std::make_shared<RecordingAppMetrica>();
    tarvel::Tarvel::ServiceLocator().Bind<tarvel::IAppMetricaAnalytics>().FromInstance(vendor);
    OpenReadyChest();
    // Unbound before the checks; a failed ASSERT inside OpenReadyChest does not skip this line, as
    // it returns from the helper only.
    tarvel::Tarvel::ServiceLocator().UnBind<tarvel::IAppMetricaAnalytics>();
    EXPECT_EQ(vendor->events, std::vector<std::string>{R"(OpenChest {"level_id":7} force=0)"});
    EXPECT_NE(std::find(screens->lines.begin(), screens->lines.end(), "action Chest/OpenChest/8"),
              screens->lines.end());  // the screen action counts the run about to start
}

TEST_F(ChestSystemTest, OneClaimPaysOnceAndRestartsTheTimer)
{
    OpenReadyChest();
    EXPECT_EQ(run->CurrentState(), game::GameState::Chest);
    EXPECT_EQ(chest->CurrentReward(), 100);  // no upgrade manager
    const int start = coins->Coins();
    // Taken before the claim, since the new ready time must be exactly 900 s after it.
    const std::int64_t now = clock.UtcNowTicks();
    chest->claimButton->onClick.Invoke();
    // The first press has already ended the opening, so this press and the direct call must add
    // nothing to the 100 coins.
    chest->claimButton->onClick.Invoke();
    chest->Claim();
    EXPECT_EQ(coins->Coins(), start + 100);
    EXPECT_FALSE(chest->IsOpening());
    EXPECT_FALSE(chest->IsReady());
    EXPECT_EQ(run->CurrentState(), game::GameState::Menu);
    EXPECT_FALSE(chest->rewardMenu->ActiveSelf());
    EXPECT_EQ(StoredReady(), now + 900 * kSecond);
    EXPECT_NEAR(chest->Timer(), 900.0f, 0.01f);
}

TEST_F(ChestSystemTest, TheVideoClaimPaysThreeTimesOnceAndNothingWithoutItsReward)
{
    BindAds();
    OpenReadyChest();
    EXPECT_TRUE(chest->claimRewardedButton->Interactable());
    const int start = coins->Coins();

    chest->ClaimRewarded();  // the video never reports its reward
    EXPECT_EQ(coins->Coins(), start);
    EXPECT_TRUE(chest->IsOpening());
    EXPECT_TRUE(chest->rewardMenu->ActiveSelf());

    // The unrewarded video left the opening in place, so a second try is allowed; its reward pays
    // 3 x 100 = 300.
    chest->ClaimRewarded();
    ads->Reward();
    EXPECT_EQ(coins->Coins(), start + 300);
    ads->Reward();  // a late second report
    // The plain claim must not pay on top of the video claim either.
    chest->Claim();
    EXPECT_EQ(coins->Coins(), start + 300);
    EXPECT_EQ(run->CurrentState(), game::GameState::Menu);
}

}  // namespace
}  // namespace metatest
