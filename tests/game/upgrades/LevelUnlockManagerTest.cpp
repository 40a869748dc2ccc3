// Objects that appear by upgrade level: a marker follows its own track's level both ways (also when it
// was hidden), inverted markers show only below their level, and destroyed markers leave the registry.
#include "game/upgrades/LevelUnlockManager.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/upgrades/LevelUnlockSelf.h"
#include "game/upgrades/UpgradeManager.h"
#include "tests/game/support/WalletFixture.h"

namespace metatest
{
namespace
{

using game::LevelUnlockManager;
using game::LevelUnlockSelf;

// Supplies the upgrade levels that the markers react to. The unlock manager is left to the tests,
// because when it is created relative to the markers is part of what they check.
class LevelUnlockManagerTest : public WalletFixture
{
protected:
    void SetUp() override
    {
        WalletFixture::SetUp();
        upgrades = Make("Upgrades")->AddComponent<game::UpgradeManager>();
    }
    LevelUnlockSelf* MakeMarker(LevelUnlockSelf::UnlockType type, bool invert)
    {
        auto* marker = Make("Marker")->AddComponent<LevelUnlockSelf>();
        marker->unlockType = type;
        marker->invertLogic = invert;
        return marker;
    }

    game::UpgradeManager* upgrades = nullptr;
};

TEST_F(LevelUnlockManagerTest, MarkersFollowTheirOwnTrackBothWays)
{
    using U = LevelUnlockSelf::UnlockType;
    LevelUnlockSelf* car = MakeMarker(U::Car, false);
    LevelUnlockSelf* carBelow = MakeMarker(U::Car, true);
    LevelUnlockSelf* rope = MakeMarker(U::Rope, false);
    // The manager comes after the markers, so it has to pick up those that were registered before
    // it existed.
    Make("Unlocks")->AddComponent<LevelUnlockManager>();
    Frames(1);
    struct Case
    {
        int carLevel;
        bool shown;
    };
    // Levels 4 and 5 sit on either side of the switch. The drop from 12 to 1 shows that a marker
    // is hidden again, and carBelow must be the opposite at each step.
    for (const Case& c : {Case{4, false}, Case{5, true}, Case{12, true}, Case{1, false}})
    {
        upgrades->SetCarLevel(c.carLevel);
        EXPECT_EQ(car->GetGameObject().ActiveSelf(), c.shown) << c.carLevel;
        EXPECT_EQ(carBelow->GetGameObject().ActiveSelf(), !c.shown) << c.carLevel;
        EXPECT_FALSE(rope->GetGameObject().ActiveSelf()) << c.carLevel;  // reads the rope level, 1
    }
    upgrades->SetRopeLevel(5);
    EXPECT_TRUE(rope->GetGameObject().ActiveSelf());
}

TEST_F(LevelUnlockManagerTest, ASecondManagerGoesAndDestroyedMarkersLeaveTheRegistry)
{
    // The level is set before the markers and the manager exist. No change follows, so showing
    // them depends on the manager's first refresh.
    upgrades->SetIncomeLevel(6);
    LevelUnlockSelf* kept = MakeMarker(LevelUnlockSelf::UnlockType::Income, false);
    LevelUnlockSelf* gone = MakeMarker(LevelUnlockSelf::UnlockType::Income, false);
    // The marker is already in the registry, so the count below must be 2 and not 3.
    LevelUnlockManager::Register(kept);  // at most once
    auto* first = Make("Unlocks")->AddComponent<LevelUnlockManager>();
    engine::GameObject* second = Make("Unlocks2");
    second->AddComponent<LevelUnlockManager>();
    Frames(1);
    // The first manager stays the instance; the later one must not replace it.
    EXPECT_EQ(LevelUnlockManager::Instance.Get(), first);
    EXPECT_EQ(LevelUnlockManager::RegisteredCount(), 2);
    EXPECT_TRUE(kept->GetGameObject().ActiveSelf());

    engine::Object::Destroy(&gone->GetGameObject());
    Frames(1);
    // This change makes the manager go through the registry after one marker is gone. It must not
    // touch the destroyed one and must still hide the other, whose level fell from 6 to 2.
    upgrades->SetIncomeLevel(2);
    EXPECT_EQ(LevelUnlockManager::RegisteredCount(), 1);
    EXPECT_FALSE(kept->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace metatest
