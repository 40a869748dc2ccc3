/*
 * Checks the level, price and purchase rules of UpgradeManager together with real coin and diamond
 * wallets. A purchase checks the maximum, takes the price from the wallet, raises and stores the
 * level, then announces it to listeners, missions and analytics; a refused one leaves level and
 * price alone. Coin prices come from the price config, while diamond prices climb by one with each
 * purchase and return to 1 on menu entry. Setting a level directly skips payment, which the tests
 * use to reach a state quickly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/LogCapture.h"
#include "engine/base/SettingsStore.h"
#include "game/currency/CoinManager.h"
#include "game/currency/DiamondManager.h"
#include "game/missions/MissionSystem.h"
#include "game/run/GameManager.h"
#include "game/upgrades/UpgradeManager.h"
#include "game/upgrades/UpgradePriceConfig.h"
#include "tests/game/support/MissionTally.h"
#include "tests/game/support/WalletFixture.h"

namespace metatest
{
namespace
{

using game::CoinManager;
using game::DiamondManager;
using game::MissionSystem;
using game::UpgradeManager;

class UpgradeManagerTest : public WalletFixture
{
protected:
    void SetUp() override
    {
        WalletFixture::SetUp();
        coins = Make("Coins")->AddComponent<CoinManager>();
        diamonds = Make("Diamonds")->AddComponent<DiamondManager>();
        upgrades = Make("Upgrades")->AddComponent<UpgradeManager>();
        // Coin prices depend on this config; without it the exact amounts used below would not buy
        // anything.
        upgrades->priceConfig = std::make_shared<game::UpgradePriceConfig>();
    }

    CoinManager* coins = nullptr;
    DiamondManager* diamonds = nullptr;
    UpgradeManager* upgrades = nullptr;
};

TEST_F(UpgradeManagerTest, FreshLevelsAndStoredWrites)
{
    EXPECT_EQ(upgrades->CarLevel(), 1);
    EXPECT_EQ(upgrades->RopeLevel(), 1);
    EXPECT_EQ(upgrades->IncomeLevel(), 1);
    EXPECT_EQ(upgrades->TurbineLevel(), 1);
    std::vector<int> seen;
    upgrades->OnRopeLevelChanged.Add([&](int level) { seen.push_back(level); });
    upgrades->SetRopeLevel(7);
    EXPECT_EQ(engine::SettingsStore::Current().GetInt("RopeLevel"), 7);
    // A clean store right after the setter means the new level was written out at once, not left
    // for a later save.
    EXPECT_FALSE(engine::SettingsStore::Current().IsDirty());
    EXPECT_EQ(seen, std::vector<int>{7});
}

// Runs the same purchase on three tracks. The table ties each track to its mission name, which
// does not always follow the track name: a rope purchase counts towards UpgradeSlingshot.
TEST_F(UpgradeManagerTest, CoinPurchasesPerTrack)
{
    auto analytics = RecordAnalytics();
    struct Track
    {
        const char* name;
        std::function<bool()> upgrade;
        std::function<int()> level;
        // A reference, so that the listener is added to the manager's own event and not to a copy.
        engine::Event<int>& changed;
        int price;  // at level 1
        const char* boughtLog;
        const char* mission;
    } tracks[] = {
        {"Car", [&] { return upgrades->UpgradeCar(); }, [&] { return upgrades->CarLevel(); },
         upgrades->OnCarLevelChanged, 100, "Машина улучшена до уровня 2!", "UpgradeCar"},
        {"Rope", [&] { return upgrades->UpgradeRope(); }, [&] { return upgrades->RopeLevel(); },
         upgrades->OnRopeLevelChanged, 80, "Верёвка улучшена до уровня 2!", "UpgradeSlingshot"},
        {"Income", [&] { return upgrades->UpgradeIncome(); }, [&] { return upgrades->IncomeLevel(); },
         upgrades->OnIncomeLevelChanged, 100, "Доход улучшен до уровня 2!", "UpgradeIncome"},
    };
    for (Track& t : tracks)
    {
        SCOPED_TRACE(t.name);
        // Exactly the price of one purchase. The wallet ends at 0, which also sets up the refusal
        // tested further down.
        coins->SetCoins(t.price);
        // The recorder is shared by the three passes, so lines from the previous track have to go
        // before the exact comparison.
        analytics->lines.clear();
        int announced = 0;
        // The listener stays attached after this pass and refers to its local variable, so a
        // track's event must not fire again in a later pass. Each table entry therefore needs an
        // event of its own.
        t.changed.Add([&](int level) { announced = level; });
        engine::LogCapture log;

        EXPECT_TRUE(t.upgrade());
        EXPECT_EQ(t.level(), 2);
        EXPECT_EQ(announced, 2);
        EXPECT_EQ(coins->Coins(), 0);
        EXPECT_TRUE(log.Contains(t.boughtLog));
        EXPECT_EQ(analytics->lines,
                  std::vector<std::string>{std::string("action Upgrades/") + t.name + "/2"});
        EXPECT_EQ(metatest::MissionTally::Of(t.mission), 1);

        // Not enough coins: the wallet logs the refusal and nothing changes.
        EXPECT_FALSE(t.upgrade());
        EXPECT_EQ(t.level(), 2);
        EXPECT_TRUE(log.Contains("Не хватает монет!"));
        // Still 1: a refused purchase does not count towards the mission.
        EXPECT_EQ(metatest::MissionTally::Of(t.mission), 1);
    }
}

TEST_F(UpgradeManagerTest, MaximaStopPurchases)
{
    // Both wallets are filled well beyond the prices in play, so the refusals below can only come
    // from the maximum.
    coins->SetCoins(1000000000);
    diamonds->SetDiamonds(100);
    upgrades->SetCarLevel(50);
    upgrades->SetIncomeLevel(40);  // income stops at 40, not 50
    upgrades->SetTurbineLevel(50);
    engine::LogCapture log;
    EXPECT_FALSE(upgrades->UpgradeCar());
    EXPECT_TRUE(log.Contains("Машина уже максимального уровня!"));
    EXPECT_TRUE(upgrades->IsIncomeMaxLevel());
    EXPECT_FALSE(upgrades->UpgradeIncome());
    EXPECT_FALSE(upgrades->UpgradeTurbine());
    EXPECT_TRUE(log.Contains("Турбина уже максимального уровня!"));
    // Drops the messages of the coin attempts, so that the empty log below speaks for the diamond
    // fallback alone.
    log.Clear();
    EXPECT_FALSE(upgrades->UpgradeCarWithDiamonds());
    EXPECT_TRUE(log.Texts().empty());  // the fallback says nothing at the maximum
    EXPECT_EQ(coins->Coins(), 1000000000);
    EXPECT_EQ(diamonds->Diamonds(), 100);
    EXPECT_FALSE(upgrades->CanUpgradeCar());
    EXPECT_TRUE(upgrades->CanUpgradeRope());
    // Refused although 100 diamonds would cover the fallback price.
    EXPECT_FALSE(upgrades->CanBuyWithDiamondFallback(50, 50));
}

TEST_F(UpgradeManagerTest, DiamondRunningPricesRiseAndResetOnMenuEntry)
{
    auto analytics = RecordAnalytics();
    auto* manager = Make("Game")->AddComponent<game::GameManager>();
    Frames(1);  // the upgrade manager subscribes to the menu entry at its start
    diamonds->SetDiamonds(20);
    engine::LogCapture log;

    EXPECT_TRUE(upgrades->UpgradeTurbine());  // 1
    EXPECT_TRUE(upgrades->UpgradeTurbine());  // 2
    // Two purchases at 1 and 2 diamonds: 20 - 3 = 17.
    EXPECT_EQ(diamonds->Diamonds(), 17);
    EXPECT_EQ(upgrades->TurbineLevel(), 3);
    EXPECT_EQ(upgrades->GetTurbineUpgradePrice(), 3);
    EXPECT_TRUE(log.Contains("Турбина улучшена до уровня 3! Следующая цена: 3 алмазов"));
    EXPECT_EQ(metatest::MissionTally::Of("UpgradeNitro"), 2);

    // One fallback price shared by car, rope and income.
    EXPECT_TRUE(upgrades->UpgradeCarWithDiamonds());     // 1
    EXPECT_TRUE(upgrades->UpgradeRopeWithDiamonds());    // 2
    EXPECT_TRUE(upgrades->UpgradeIncomeWithDiamonds());  // 3
    // Car, rope and income cost 1, 2 and 3 from the shared fallback price: 17 - 6 = 11. The
    // turbine's own price had reached 3 but does not affect them.
    EXPECT_EQ(diamonds->Diamonds(), 11);
    EXPECT_EQ(upgrades->GetDiamondFallbackPrice(), 4);
    EXPECT_TRUE(log.Contains("Верёвка улучшена за алмазы до уровня 2! Следующая цена: 3"));
    // A rope bought with diamonds counts towards the same mission as one bought with coins.
    EXPECT_EQ(metatest::MissionTally::Of("UpgradeSlingshot"), 1);
    // Analytics does tell the two apart: fallback purchases go under DiamondUpgrades, while the
    // turbine, though also paid in diamonds, stays under Upgrades.
    EXPECT_EQ(analytics->lines,
              (std::vector<std::string>{"action Upgrades/Turbine/2", "action Upgrades/Turbine/3",
                                        "action DiamondUpgrades/Car/2", "action DiamondUpgrades/Rope/2",
                                        "action DiamondUpgrades/Income/2"}));

    manager->onMenuEnter.Invoke();
    EXPECT_EQ(upgrades->GetTurbineUpgradePrice(), 1);
    EXPECT_EQ(upgrades->GetDiamondFallbackPrice(), 1);
    EXPECT_EQ(upgrades->TurbineLevel(), 3);  // levels stay

    // Not enough diamonds: refused with the wallet's line, the price does not move.
    diamonds->SetDiamonds(0);
    EXPECT_FALSE(upgrades->UpgradeTurbine());
    EXPECT_EQ(upgrades->GetTurbineUpgradePrice(), 1);

    // A destroyed manager leaves no listener behind.
    engine::Object::Destroy(&upgrades->GetGameObject());
    // Nothing can be asserted here; the call must simply not reach the destroyed manager.
    manager->onMenuEnter.Invoke();
}

TEST_F(UpgradeManagerTest, ResetAndMaxAllLevels)
{
    std::vector<int> seen;
    for (engine::Event<int>* e : {&upgrades->OnCarLevelChanged, &upgrades->OnRopeLevelChanged,
                                  &upgrades->OnIncomeLevelChanged, &upgrades->OnTurbineLevelChanged})
        e->Add([&](int level) { seen.push_back(level); });
    // Both running prices are moved away from 1 so that the reset can be seen to touch one and
    // leave the other.
    upgrades->turbineSessionPrice = 5;
    upgrades->diamondFallbackPrice = 4;
    engine::LogCapture log;

    upgrades->SetAllLevelsMax();
    // The order of the announcements is car, rope, income, turbine, and income stops at 40. A
    // listener on one track may run while later tracks still have their old level.
    EXPECT_EQ(seen, (std::vector<int>{50, 50, 40, 50}));
    EXPECT_TRUE(log.Texts().empty());
    // Does the same job as the silent call above but reports it in the log.
    upgrades->MaxAllLevels();
    EXPECT_TRUE(log.Contains("Все уровни на максимуме!"));

    // The calls that set the maximum have filled the list, and the comparison below expects only
    // the four reset events.
    seen.clear();
    upgrades->ResetAllLevels();
    EXPECT_EQ(seen, (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(upgrades->turbineSessionPrice, 1);
    EXPECT_EQ(upgrades->diamondFallbackPrice, 4);  // only the turbine price goes back
    EXPECT_TRUE(log.Contains("Все уровни сброшены!"));
}

// The table is read at level - 1, and neighbouring levels may share a value, as 7 and 8 do with
// 2.2. Levels above 40 take the last entry; zero and negative levels give 1.0, and so does an
// empty table.
TEST_F(UpgradeManagerTest, IncomeMultiplierTable)
{
    ASSERT_EQ(upgrades->incomeMultipliers.size(), 40u);
    struct Case
    {
        int level;
        float multiplier;
    } cases[] = {{1, 1.0f},    {2, 1.1f},    {7, 2.2f}, {8, 2.2f},
                 {40, 100.0f}, {41, 100.0f}, {0, 1.0f}, {-3, 1.0f}};
    for (const Case& c : cases)
        EXPECT_EQ(upgrades->GetIncomeMultiplier(c.level), c.multiplier) << c.level;
    upgrades->SetIncomeLevel(12);
    EXPECT_EQ(upgrades->CurrentIncomeMultiplier(), 4.0f);
    upgrades->incomeMultipliers.clear();
    EXPECT_EQ(upgrades->CurrentIncomeMultiplier(), 1.0f);
}

// A missing wallet means a refusal, never a free purchase: the checks and the purchase calls
// return false and the car level stays at 1. The wallets are gone as soon as they are destroyed,
// with no frame needed.
TEST_F(UpgradeManagerTest, MissingWalletsMakeUpgradesUnavailable)
{
    engine::Object::Destroy(&coins->GetGameObject());
    engine::Object::Destroy(&diamonds->GetGameObject());
    EXPECT_FALSE(upgrades->CanUpgradeCar());
    EXPECT_FALSE(upgrades->CanAffordAnyCoinUpgrade());
    EXPECT_FALSE(upgrades->CanUpgradeTurbine());
    EXPECT_FALSE(upgrades->UpgradeCar());
    EXPECT_FALSE(upgrades->UpgradeTurbine());
    EXPECT_FALSE(upgrades->UpgradeRopeWithDiamonds());
    EXPECT_EQ(upgrades->CarLevel(), 1);
}

}  // namespace
}  // namespace metatest
