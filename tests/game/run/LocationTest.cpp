/*
 * Checks how game::LocationManager turns the stored location number into a record, a label and a
 * one-time reset of the economy. The tests and the game components share one SettingsStore, so
 * keys are written before the components that read them exist, and Frames() then lets startup work
 * run. Later steps change the stored number or call the manager directly instead of building a new
 * scene.
 */
#include "game/run/LocationManager.h"

#include <memory>

#include "engine/base/SettingsStore.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/currency/CoinManager.h"
#include "game/run/LocationData.h"
#include "game/run/MaxDistanceTracker.h"
#include "game/upgrades/UpgradeManager.h"
#include "game/vehicle/CarReference.h"
#include "tests/game/support/GameManagerFixture.h"

namespace runtest
{
namespace
{

using engine::SettingsStore;

class LocationTest : public GameManagerFixture
{
protected:
    static std::shared_ptr<game::LocationData> Record(const char* name)
    {
        auto data = std::make_shared<game::LocationData>();
        data->SetName(name);
        data->locationName = name;
        return data;
    }
};

TEST_F(LocationTest, FirstStartOfALocationResetsTheEconomyOnce)
{
    SettingsStore& store = SettingsStore::Current();
    // The seeded coins, car level and distance differ from the reset values 100, 1 and 0, so a
    // skipped reset cannot pass unnoticed.
    store.SetInt("PlayerCoins", 5000);
    store.SetInt("CarLevel", 12);
    store.SetInt("PlayerRubies", 7);
    store.SetInt("TotalAttempts", 9);
    store.SetFloat("MaxDistance", 420.0f);

    auto* coins = Make("Coins")->AddComponent<game::CoinManager>();
    auto* upgrades = Make("Upgrades")->AddComponent<game::UpgradeManager>();
    Make("Record")->AddComponent<game::MaxDistanceTracker>();
    auto* locations = Make("Locations")->AddComponent<game::LocationManager>();
    locations->locations = {Record("Hills")};
    Frames(2);
    EXPECT_EQ(coins->Coins(), 100);
    EXPECT_EQ(store.GetFloat("MaxDistance", -1.0f), 0.0f);
    EXPECT_EQ(upgrades->CarLevel(), 1);
    // The fallback -1 is no location number used here, so a key that was left unwritten fails the
    // check instead of reading as location 0.
    EXPECT_EQ(store.GetInt("LastResetLocation", -1), 0);
    EXPECT_EQ(store.GetInt("PlayerRubies"), 7);  // not part of the reset
    EXPECT_EQ(store.GetInt("TotalAttempts"), 9);

    // The same location on the next start: nothing is reset.
    coins->SetCoins(800);
    upgrades->SetCarLevel(3);
    locations->TryResetForNewLocation();
    EXPECT_EQ(coins->Coins(), 800);
    EXPECT_EQ(upgrades->CarLevel(), 3);

    // A new location resets again.
    game::LocationManager::SetCurrentLocation(1);
    // The list still holds one record, so a wrapped index would be 0 again and match the last
    // reset. The reset has to compare the plain location number, 1 against 0.
    locations->TryResetForNewLocation();
    EXPECT_EQ(coins->Coins(), 100);
    EXPECT_EQ(store.GetInt("LastResetLocation", -1), 1);
}

TEST_F(LocationTest, RecordsAreUsedInACycleAndTheLabelCountsOn)
{
    SettingsStore::Current().SetInt("CurrentLocation", 4);
    engine::GameObject* object = Make("Locations");
    object->SetActive(false);  // fill the fields before its creation runs
    auto* locations = object->AddComponent<game::LocationManager>();
    locations->locations = {Record("A"), Record("B"), Record("C")};
    auto* label = Make("Label")->AddComponent<engine::Text>();
    locations->locationText = label;
    object->SetActive(true);
    Frames(1);
    // Three records and location 4 give 4 mod 3 = 1, the second record. The label does not wrap:
    // it shows 4 + 1.
    EXPECT_EQ(locations->CurrentLocationIndex(), 1);
    EXPECT_EQ(locations->CurrentData()->Name(), "B");
    EXPECT_EQ(label->GetText(), "Level 5");
    EXPECT_EQ(locations->GetCurrentTriggerZ(), 1000.0f);

    SettingsStore::Current().SetInt("CurrentLocation", -1);  // a stored negative still picks a record
    // In C++ -1 % 3 is -1, so the index needs a correction to land on 2. No frame runs in between:
    // the index follows the store at the time of the call.
    EXPECT_EQ(locations->CurrentLocationIndex(), 2);

    locations->locations.clear();
    // With no records there is nothing to divide by, so the index falls back to 0 and the record
    // to null.
    EXPECT_EQ(locations->CurrentLocationIndex(), 0);
    EXPECT_EQ(locations->CurrentData(), nullptr);
}

TEST_F(LocationTest, SecondManagerDestroysItsOwnObject)
{
    auto* first = Make("First")->AddComponent<game::LocationManager>();
    engine::GameObject* second = Make("Second");
    second->AddComponent<game::LocationManager>();
    EXPECT_EQ(game::LocationManager::Instance.Get(), first);
    // No frame has run since the second manager was added, so the object is marked for destruction
    // while this pointer can still be read.
    EXPECT_TRUE(second->IsPendingDestroy());
}

}  // namespace
}  // namespace runtest
