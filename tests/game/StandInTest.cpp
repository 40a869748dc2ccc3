/*
 * Checks the advertising facade, the ad controller, the currency store and the remotely tuned
 * switches in-process. A ScriptedAds bound in the service locator plays the ad manager: requests
 * made through TarvelAdvertising or AdvertController end up in it, and the closes and rewards it
 * raises come back as game callbacks. It has to be bound before the facade call that looks the
 * manager up. Saved values are read back through the current SettingsStore, and the switches are
 * static members that outlive a test, so tests set the ones they depend on.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/base/LogCapture.h"
#include "engine/base/SettingsStore.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/ads/AdvertController.h"
#include "game/currency/CurrencyData.h"
#include "game/currency/CurrencySystem.h"
#include "game/currency/DiamondManager.h"
#include "game/remotes/GasAb.h"
#include "game/remotes/InterAB.h"
#include "game/remotes/NoProgAB.h"
#include "game/remotes/PriceAB.h"
#include "game/remotes/TargetCarSpeed.h"
#include "game/run/GameManager.h"
#include "game/ui/Popup.h"
#include "game/upgrades/UpgradeManager.h"
#include "sdk/advertising/AdActionParams.h"
#include "sdk/advertising/IAdvertisingManager.h"
#include "sdk/advertising/TarvelAdvertising.h"
#include "sdk/analytics/game/CommonEvents.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/startup/Tarvel.h"
#include "tests/game/support/ScriptedAds.h"
#include "tests/game/support/WalletFixture.h"

namespace metatest
{
namespace
{

using tarvel::AdActionResultType;
using tarvel::AdType;
using tarvel::TarvelAdvertising;

class StandInTest : public WalletFixture
{
protected:
    // The locator is shared by the whole process, so a manager left bound would reach the next
    // test; FacadesWithoutServicesDoNothing needs none there. Tests that never called BindAds have
    // nothing to unbind.
    void TearDown() override
    {
        if (ads)
            tarvel::Tarvel::ServiceLocator().UnBind<tarvel::IAdvertisingManager>();
        WalletFixture::TearDown();
    }
    // Call it before the code under test first asks for ads. The returned pointer is the same
    // object as the ads field.
    std::shared_ptr<ScriptedAds> BindAds()
    {
        ads = std::make_shared<ScriptedAds>();
        tarvel::Tarvel::ServiceLocator().Bind<tarvel::IAdvertisingManager>().FromInstance(ads);
        return ads;
    }
    // Moves game time on by whole seconds in one frame.
    static void Advance(float seconds)
    {
        // The cap on a frame's delta is raised first; otherwise a step such as 119 s could be cut
        // short and the clock would miss its target.
        engine::Time::SetMaxDeltaTime(seconds);
        engine::Runtime::Frame(seconds);
    }

    // Null until BindAds runs, which is how TearDown knows whether there is a binding to remove.
    std::shared_ptr<ScriptedAds> ads;
};

// With no manager bound, the availability query answers false silently, a show request logs an
// error and drops its callback, and a lock request logs the same text at info level. Analytics
// calls are dropped without a log line.
TEST_F(StandInTest, FacadesWithoutServicesDoNothing)
{
    engine::LogCapture log;
    EXPECT_FALSE(TarvelAdvertising::IsAdAvailable(AdType::RewardedVideo, "finish_x3"));
    EXPECT_TRUE(log.Texts().empty());
    bool called = false;
    TarvelAdvertising::ShowRewardVideo("finish_x3", [&](AdActionResultType) { called = true; });
    EXPECT_FALSE(called);
    EXPECT_EQ(log.Texts(engine::LogLevel::Error), std::vector<std::string>{"Advertising not initialised."});
    TarvelAdvertising::LockAd(AdType::Banner, "DisplayCMP");
    EXPECT_EQ(log.Texts(engine::LogLevel::Info), std::vector<std::string>{"Advertising not initialised."});

    log.Clear();
    tarvel::CommonEvents::SendScreenAction("Upgrades", "Car", 2);
    tarvel::CommonEvents::NotifyLevelStart(1, "1");
    EXPECT_TRUE(log.Texts().empty());
    // A service bound later is found on the next call.
    auto analytics = RecordAnalytics();
    // The two calls above found no service, so this one passes only if that absence is not
    // remembered. The dropped events are not replayed: the recorder holds this single line.
    tarvel::CommonEvents::NotifyLevelCompleted(3, "1", false);
    EXPECT_EQ(analytics->lines, std::vector<std::string>{"completed 3/1/false"});
}

TEST_F(StandInTest, FacadeTurnsManagerEventsIntoGameEvents)
{
    BindAds();
    std::vector<int> closed;
    int rewards = 0;
    TarvelAdvertising::OnAdClosed().Add([&](AdType type) { closed.push_back(static_cast<int>(type)); });
    TarvelAdvertising::OnRewardedVideoAdRewarded().Add([&] { ++rewards; });
    EXPECT_TRUE(TarvelAdvertising::IsAdAvailable(AdType::Interstitial, "MenuFromPlay"));  // finds the manager

    // A skipped rewarded video and a successful interstitial both count as closes, giving types 1
    // and 2 in order; the failed interstitial adds nothing.
    ads->Close(AdType::RewardedVideo, AdActionResultType::Skip);
    ads->Close(AdType::Interstitial, AdActionResultType::Success);
    ads->Close(AdType::Interstitial, AdActionResultType::Error);  // not a close the game hears
    // A fully watched interstitial must not pay a reward, so the count of 1 below comes from the
    // Reward call alone.
    ads->fullyWatch.Invoke(AdActionParams(AdType::Interstitial, AdActionResultType::Success));
    ads->Reward();
    EXPECT_EQ(closed, (std::vector<int>{1, 2}));
    EXPECT_EQ(rewards, 1);
}

// Both requests reach the manager, but the controller holds one pending callback: the second
// request replaces the first, and the payout clears it.
TEST_F(StandInTest, OnlyTheLastPendingRewardIsPaid)
{
    BindAds();
    auto* controller = Make("Ads")->AddComponent<game::AdvertController>();
    Frames(1);
    int first = 0, second = 0;
    controller->ShowRewarded("chest_x3", [&] { ++first; });
    controller->ShowRewarded("finish_x3", [&] { ++second; });
    EXPECT_EQ(ads->shows, (std::vector<std::string>{"1 chest_x3", "1 finish_x3"}));
    EXPECT_FALSE(controller->IsRewardedUser());
    engine::LogCapture log;
    ads->Reward();
    ads->Reward();  // a second report for the same video pays nothing
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(controller->IsRewardedUser());
    EXPECT_EQ(engine::SettingsStore::Current().GetInt("RewardedUser"), 1);
    EXPECT_FALSE(engine::SettingsStore::Current().IsDirty());  // saved at once
    EXPECT_TRUE(log.Contains("[AdvertController] Ревард просмотрен — выдаём награду"));
}

TEST_F(StandInTest, InterstitialGates)
{
    BindAds();
    game::InterAB::InterKD = 60;
    engine::SettingsStore::Current().SetInt("TotalAttempts", 5);
    auto* controller = Make("Ads")->AddComponent<game::AdvertController>();
    Frames(1);
    // Subtracting the time already elapsed puts the clock at exactly 119 s, however many seconds
    // earlier frames took.
    Advance(119.0f - engine::Time::TimeSinceStart());
    EXPECT_FALSE(controller->IsInterstitialReady("MenuFromPlay"));  // no run: never ready
    Make("Game")->AddComponent<game::GameManager>();
    EXPECT_FALSE(controller->IsInterstitialReady("MenuFromPlay"));  // start-up delay of 120 s
    EXPECT_NEAR(controller->InterstitialCooldownRemaining(), 1.0f, 1e-3f);
    Advance(1.0f);
    EXPECT_TRUE(controller->IsInterstitialReady("MenuFromPlay"));

    // The attempt count is a gate of its own: 4 blocks although the delay has passed, 5 lets the
    // ad through.
    engine::SettingsStore::Current().SetInt("TotalAttempts", 4);
    EXPECT_FALSE(controller->IsInterstitialReady("MenuFromPlay"));
    engine::SettingsStore::Current().SetInt("TotalAttempts", 5);

    EXPECT_TRUE(controller->ShowInterstitial("MenuFromPlay"));
    ads->Close(AdType::Interstitial, AdActionResultType::Success);  // at 120: blocked until 180
    Advance(30.0f);
    EXPECT_FALSE(controller->IsInterstitialReady("MenuFromPlay"));
    ads->Reward();  // a rewarded payout at 150 moves it to 210
    // The clock is now at 200, past the 180 set by the close but short of the 210 set by the
    // reward, so this fails if the reward did not extend the wait. Ten seconds later, at exactly
    // 210, the ad is ready.
    Advance(50.0f);
    EXPECT_FALSE(controller->IsInterstitialReady("MenuFromPlay"));
    Advance(10.0f);
    EXPECT_TRUE(controller->IsInterstitialReady("MenuFromPlay"));

    ads->available = false;
    EXPECT_FALSE(controller->ShowInterstitial("MenuFromPlay"));
    ads->available = true;

    controller->BuyNoAds();
    EXPECT_FALSE(engine::SettingsStore::Current().IsDirty());  // the purchase is saved at once
    // Emptied so that the final list shows that the refused interstitial never reached the
    // manager.
    ads->shows.clear();
    EXPECT_FALSE(controller->ShowInterstitial("MenuFromPlay"));
    controller->ShowBanner();
    EXPECT_FALSE(controller->IsBannerShown());
    EXPECT_TRUE(controller->IsRewardedAvailable("finish_x3"));  // no-ads keeps rewarded videos
    controller->ShowRewarded("finish_x3");
    EXPECT_EQ(ads->shows, std::vector<std::string>{"1 finish_x3"});
}

// The booster flag is set and saved at once even with no diamonds in the wallet, while the turbine
// stays at level 1.
TEST_F(StandInTest, DoubleBoosterWithoutDiamondsKeepsTheTurbine)
{
    auto* controller = Make("Ads")->AddComponent<game::AdvertController>();
    Make("Diamonds")->AddComponent<game::DiamondManager>();
    auto* upgrades = Make("Upgrades")->AddComponent<game::UpgradeManager>();
    controller->BuyDoubleBooster();
    EXPECT_TRUE(controller->DoubleBooster());
    EXPECT_FALSE(engine::SettingsStore::Current().IsDirty());
    EXPECT_EQ(upgrades->TurbineLevel(), 1);
}

TEST_F(StandInTest, GasStoreReadsTheRemoteSwitchUntilStored)
{
    game::CurrencyData gas;
    gas.SetName("Gas");
    EXPECT_EQ(gas.Id(), "Gas");  // the asset name stands in for an empty id
    gas.id = "gas";
    EXPECT_EQ(game::CurrencySystem::Key(gas), "Currency_gas");

    game::GasAb::GasCount = 5;
    EXPECT_EQ(game::CurrencySystem::Get(gas), 5);
    game::GasAb::GasCount = 3;  // read at every call while nothing is stored
    EXPECT_EQ(game::CurrencySystem::Get(gas), 3);

    std::vector<int> changed, shown;
    game::CurrencySystem::OnChanged().Add([&](const game::CurrencyData&, int v) { changed.push_back(v); });
    game::CurrencySystem::OnDisplayChanged().Add([&](const game::CurrencyData&, int v)
                                                 { shown.push_back(v); });
    // An offset changes the displayed amount alone: 3 + 1 shows 4, and no balance change is
    // reported.
    game::CurrencySystem::SetOffset(gas, 1);
    EXPECT_TRUE(game::CurrencySystem::Spend(gas, 1));
    EXPECT_EQ(engine::SettingsStore::Current().GetInt("Currency_gas"), 2);
    EXPECT_FALSE(engine::SettingsStore::Current().IsDirty());
    // The balance is 2 while the display reads 3, so refusing 3 proves that the offset cannot be
    // spent. Spending 0 succeeds but raises no event.
    EXPECT_FALSE(game::CurrencySystem::Spend(gas, 3));
    EXPECT_TRUE(game::CurrencySystem::Spend(gas, 0));
    // 2 + INT_MAX would overflow, so the balance stops at INT_MAX, and so does the displayed sum
    // with its offset of 1.
    game::CurrencySystem::Add(gas, INT_MAX);
    EXPECT_EQ(game::CurrencySystem::Get(gas), INT_MAX);
    EXPECT_EQ(changed, (std::vector<int>{2, INT_MAX}));
    EXPECT_EQ(shown, (std::vector<int>{4, 3, INT_MAX}));
}

TEST_F(StandInTest, RemoteSwitchesStartFromTheirSceneDefaults)
{
    // Cleared first, so the values checked below must come from the components and not from an
    // earlier test.
    game::PriceAB::PriceMult = 0;
    game::TargetCarSpeed::Speed = 0;
    game::NoProgAB::NoProg = false;
    auto* price = Make("Price")->AddComponent<game::PriceAB>();
    auto* speed = Make("Speed")->AddComponent<game::TargetCarSpeed>();
    engine::GameObject* noProgObject = Make("NoProg");
    // Adding the component to an inactive object delays its start-up, which leaves time to set
    // defaultVal before it is copied into the static switch on activation.
    noProgObject->SetActive(false);
    noProgObject->AddComponent<game::NoProgAB>()->defaultVal = true;
    EXPECT_FALSE(game::NoProgAB::NoProg);  // not created yet
    noProgObject->SetActive(true);
    EXPECT_EQ(game::PriceAB::PriceMult, 100);
    EXPECT_EQ(game::TargetCarSpeed::Speed, 65);
    EXPECT_TRUE(game::NoProgAB::NoProg);
    price->SetVal(18);
    speed->SetVal(130);
    EXPECT_EQ(game::PriceAB::PriceMult, 18);
    EXPECT_EQ(game::TargetCarSpeed::Speed, 130);
}

}  // namespace
}  // namespace metatest
