/*
 * Checks coin and diamond pickups together with the wallets they pay. A touch or a direct Collect
 * call marks the pickup's ID as collected in the settings, adds the amount to the matching wallet
 * and hides the object; the daily, per-location and editor resets undo this. Pickups are not
 * handed their wallet or managers, so a test first creates the ones it needs as scene objects.
 * Results are read back from the settings, the mission tally, the haptics recorder and the
 * captured log. The coin wallet starts at 100, so one default pickup brings it to 200.
 */
#include <gtest/gtest.h>

#include "engine/base/DateTime.h"
#include "engine/base/LogCapture.h"
#include "engine/base/ManualClock.h"
#include "engine/base/SettingsStore.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/currency/Coin.h"
#include "game/currency/CoinManager.h"
#include "game/currency/DiamondManager.h"
#include "game/haptics/VibrationManager.h"
#include "game/missions/MissionSystem.h"
#include "game/remotes/DiamondAB.h"
#include "tests/game/support/MissionTally.h"
#include "tests/game/support/WalletFixture.h"
#include "vendors/Natives.h"
#include "vendors/haptics/HapticsStandIn.h"

namespace metatest
{
namespace
{

using game::Coin;
using game::CoinManager;
using game::CurrencyType;
using game::MissionSystem;

// Lets the test deliver trigger contacts the way the physics step does.
class TouchableCoin : public Coin
{
public:
    using Coin::OnTriggerEnter;
};

class PickupTest : public WalletFixture
{
protected:
    TouchableCoin* MakeCoin(const std::string& id, CurrencyType type = CurrencyType::Coins, int amount = 100)
    {
        // Fields are scene values: set them before the pickup's creation runs, as a scene load does.
        engine::GameObject* object = Make("Pickup_" + id);
        // AddComponent on an active object runs creation at once, while coinID still has its
        // default. Activating last lets creation look up the flag of the right ID.
        object->SetActive(false);
        auto* coin = object->AddComponent<TouchableCoin>();
        coin->coinID = id;
        coin->currencyType = type;
        coin->coinAmount = amount;
        object->SetActive(true);
        return coin;
    }
    // A pickup accepts layer 0 unless the test narrows its pickupLayer, so the default collider
    // collects.
    engine::Collider* MakeCarCollider(int layer = 0)
    {
        engine::GameObject* car = Make("CarPart");
        car->SetLayer(layer);
        return car->AddComponent<engine::BoxCollider>();
    }
};

// Both contacts are delivered by direct calls, so hiding the object after the first does not hold
// back the second. The pickup itself has to refuse it: the balance goes from 100 to 200, not 300.
TEST_F(PickupTest, PaysOnceWhenTwoCarCollidersTouchInOneStep)
{
    auto* wallet = Make("Coins")->AddComponent<CoinManager>();
    auto haptics = std::make_shared<vendors::HapticsStandIn>();
    vendors::Natives::Install(haptics);
    Make("Haptics")->AddComponent<game::VibrationManager>();
    // Drops whatever the manager sent while it was being created, so the check below sees the
    // pickup's haptic alone.
    haptics->Calls().Clear();
    TouchableCoin* coin = MakeCoin("c1");
    engine::Collider* body = MakeCarCollider();
    engine::Collider* wheel = MakeCarCollider();
    engine::LogCapture log;

    coin->OnTriggerEnter(*body);
    coin->OnTriggerEnter(*wheel);

    EXPECT_EQ(wallet->Coins(), 200);
    EXPECT_EQ(metatest::MissionTally::Of("CollectCoin"), 1);
    // Preset 4 is the number PlayLight sends. The single entry also shows that the refused contact
    // gives no haptic.
    EXPECT_EQ(haptics->Calls().Calls(), std::vector<std::string>{"preset 4"});
    // The installed native outlives the test body, so the recorder is taken out again here.
    vendors::Natives::Install(std::shared_ptr<vendors::IHapticsNative>());
    EXPECT_TRUE(log.Contains("Coin: Подобрано 100 монет! (ID: c1)"));
    EXPECT_EQ(engine::SettingsStore::Current().GetInt("Coin_c1"), 1);
    EXPECT_FALSE(coin->GetGameObject().ActiveSelf());
    EXPECT_FALSE(engine::SettingsStore::Current().IsDirty());  // the flag is saved at once
}

// pickupLayer is a bit mask: 1 << 8 is 256. Layer 0 stands for bit value 1, and 256 & 1 is 0, so
// nothing is paid; layer 8 gives 256 and matches. The refused contact must leave the pickup
// uncollected, or the second touch would pay nothing.
TEST_F(PickupTest, OnlyCollidersOnPickupLayersCollect)
{
    auto* wallet = Make("Coins")->AddComponent<CoinManager>();
    TouchableCoin* coin = MakeCoin("c1");
    coin->pickupLayer = 1 << 8;
    coin->OnTriggerEnter(*MakeCarCollider(0));
    EXPECT_EQ(wallet->Coins(), 100);
    coin->OnTriggerEnter(*MakeCarCollider(8));
    EXPECT_EQ(wallet->Coins(), 200);
}

// The flag belongs to the ID, not to the object, so collecting the first pickup also marks the
// second, which nobody touched. Together they pay once: 100 + 100 = 200.
TEST_F(PickupTest, PickupsWithOneIdShareTheirFlag)
{
    auto* wallet = Make("Coins")->AddComponent<CoinManager>();
    TouchableCoin* first = MakeCoin("shared");
    TouchableCoin* second = MakeCoin("shared");
    first->Collect();
    EXPECT_TRUE(second->IsCollected());
    second->Collect();  // already collected: pays nothing
    EXPECT_EQ(wallet->Coins(), 200);
    // A collected pickup loaded later hides itself at creation.
    TouchableCoin* late = MakeCoin("shared");
    EXPECT_FALSE(late->GetGameObject().ActiveSelf());
}

TEST_F(PickupTest, CurrencyRulesForCoinsAndDiamonds)
{
    // Coin pickups report the mission even when no wallet pays.
    MakeCoin("a")->Collect();
    EXPECT_EQ(metatest::MissionTally::Of("CollectCoin"), 1);

    auto* diamonds = Make("Diamonds")->AddComponent<game::DiamondManager>();
    engine::LogCapture log;
    MakeCoin("d", CurrencyType::Diamonds, 3)->Collect();
    EXPECT_EQ(diamonds->Diamonds(), 3);
    EXPECT_TRUE(log.Contains("Diamond: Подобрано 3 алмазов! (ID: d)"));
    EXPECT_EQ(metatest::MissionTally::Of("CollectCoin"), 1);  // diamonds report nothing

    // An amount of 0 pays nothing but the pickup is still collected.
    TouchableCoin* empty = MakeCoin("zero", CurrencyType::Diamonds, 0);
    empty->Collect();
    EXPECT_EQ(diamonds->Diamonds(), 3);
    EXPECT_TRUE(empty->IsCollected());

    // Value 7 is no known currency. Collect has to throw before it sets the flag; otherwise the
    // pickup would be used up without having paid.
    TouchableCoin* broken = MakeCoin("bad");
    broken->currencyType = static_cast<CurrencyType>(7);
    EXPECT_THROW(broken->Collect(), std::out_of_range);
    EXPECT_FALSE(broken->IsCollected());
}

// The check runs at each enable and not just at creation: activating the hidden diamond by hand
// hides it again until the switch is on. Coin pickups ignore the switch.
TEST_F(PickupTest, DiamondPickupHidesOnEveryEnableWhileDiamondsAreOff)
{
    game::DiamondAB::DiamondsEnabled = false;
    TouchableCoin* diamond = MakeCoin("d", CurrencyType::Diamonds);
    TouchableCoin* coin = MakeCoin("c");
    EXPECT_FALSE(diamond->GetGameObject().ActiveSelf());
    EXPECT_TRUE(coin->GetGameObject().ActiveSelf());
    diamond->GetGameObject().SetActive(true);
    EXPECT_FALSE(diamond->GetGameObject().ActiveSelf());
    game::DiamondAB::DiamondsEnabled = true;
    diamond->GetGameObject().SetActive(true);
    EXPECT_TRUE(diamond->GetGameObject().ActiveSelf());
}

TEST_F(PickupTest, DailyResetFollowsTheLocalCalendarDay)
{
    // 22:30 UTC is already the next day two hours east.
    engine::ManualClock clock(engine::DateTime(2024, 5, 1, 22, 30, 0).Ticks());
    // 22:30 plus 120 minutes is 00:30 on 2 May, so the stored date must be 20240502 and not
    // 20240501.
    clock.SetUtcOffsetMinutes(120);
    engine::Clock::Install(&clock);
    TouchableCoin* daily = MakeCoin("daily");
    TouchableCoin* kept = MakeCoin("kept");
    kept->disableCollectedReset = true;
    daily->Collect();
    kept->Collect();

    // The wallet's creation resets nothing: the level pickups are not loaded yet at that point.
    auto* wallet = Make("Coins")->AddComponent<CoinManager>();
    EXPECT_TRUE(daily->IsCollected());
    EXPECT_FALSE(engine::SettingsStore::Current().HasKey("CoinLastResetDate"));

    engine::LogCapture log;
    // With no date stored yet, the first call counts as a new day. It stores the local date,
    // clears the flags and shows the pickups again, but passes over those with
    // disableCollectedReset.
    wallet->TryDailyResetCoins();
    EXPECT_EQ(engine::SettingsStore::Current().GetString("CoinLastResetDate"), "20240502");
    EXPECT_FALSE(daily->IsCollected());
    EXPECT_TRUE(daily->GetGameObject().ActiveSelf());
    EXPECT_TRUE(kept->IsCollected());
    EXPECT_TRUE(log.Contains("[CoinManager] Новый день — все монеты на уровне сброшены!"));

    // Same local day: nothing again.
    daily->Collect();
    wallet->TryDailyResetCoins();
    EXPECT_TRUE(daily->IsCollected());

    // After local midnight the daily pickups come back; the per-location reset takes all.
    clock.Advance(24 * 3600.0);
    // The clock now stands at 00:30 on 3 May local time, which differs from the stored 20240502.
    wallet->TryDailyResetCoins();
    EXPECT_FALSE(daily->IsCollected());
    EXPECT_TRUE(kept->IsCollected());
    CoinManager::ResetAllWorldCoinsAndDiamonds();
    EXPECT_FALSE(kept->IsCollected());
    EXPECT_TRUE(kept->GetGameObject().ActiveSelf());
}

// Collect hides a pickup, so a reset that looked at active objects alone would miss exactly those
// it is meant for. ResetAllCoins also ignores disableCollectedReset, which the daily reset
// respects.
TEST_F(PickupTest, EditorResetsReachInactivePickups)
{
    TouchableCoin* a = MakeCoin("a");
    TouchableCoin* b = MakeCoin("b");
    b->disableCollectedReset = true;
    a->Collect();
    b->Collect();
    engine::LogCapture log;
    Coin::ResetAllCoins();
    EXPECT_FALSE(a->IsCollected());
    EXPECT_FALSE(b->IsCollected());
    EXPECT_TRUE(b->GetGameObject().ActiveSelf());
    EXPECT_TRUE(log.Contains("Coin: Все монеты сброшены!"));
    a->Collect();
    a->ResetCoin();
    EXPECT_TRUE(log.Contains("Coin: Сброшена (ID: a)"));
    EXPECT_TRUE(a->GetGameObject().ActiveSelf());
}

TEST_F(PickupTest, ModelSpinsAboutItsOwnAxis)
{
    TouchableCoin* coin = MakeCoin("spin");
    engine::GameObject* model = Make("Model", &coin->GetGameObject());
    coin->model = &model->GetTransform();
    coin->rotateAxis = engine::Vector3(0.0f, 1.0f, 0.0f);
    // 180 * 0.5 = 90 degrees about the y axis; the tolerance of one degree leaves room for frame
    // stepping.
    Frames(60);  // 0.5 s at 180 degrees/s
    EXPECT_NEAR(model->GetTransform().LocalEulerAngles().y, 90.0f, 1.0f);
}

}  // namespace
}  // namespace metatest
