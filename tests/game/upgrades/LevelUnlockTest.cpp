// Objects switched by an upgrade track's level: which step a purchase plays, when the objects switch, and
// what a showcase replaced or stopped by another change leaves behind.
#include "game/upgrades/LevelUnlock.h"

#include <gtest/gtest.h>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "game/run/GameManager.h"
#include "game/upgrades/UpgradeManager.h"
#include "tests/game/support/WalletFixture.h"

namespace metatest
{
namespace
{

using game::LevelObjects;
using game::LevelUnlock;

// The frame counts in these tests rest on 120 frames a second: the switch-over at 0.5 s falls on
// frame 60 and the end at 2.5 s on frame 300. Checks therefore stand a few frames to either side,
// such as 55 and 65.
class LevelUnlockTest : public WalletFixture
{
protected:
    void SetUp() override
    {
        WalletFixture::SetUp();
        upgrades = Make("Upgrades")->AddComponent<game::UpgradeManager>();
        auto* run = Make("Run")->AddComponent<game::GameManager>();
        menu = Make("Menu");
        // A showcase hides what is listed in menuObjects, so this one object tells the tests
        // whether the menu is hidden or back.
        run->menuObjects.push_back(menu);
        oldLook = Make("OldLook");
    }
    // Starts the camera inactive at priority 10, the state Restored looks for. Changing either
    // value here means changing Restored too, or a camera that was put back correctly would fail
    // the check.
    engine::VirtualCamera* MakeCamera(const std::string& name)
    {
        engine::GameObject* object = Make(name);
        auto* camera = object->AddComponent<engine::VirtualCamera>();
        camera->SetPriority(10);
        object->SetActive(false);
        return camera;
    }
    // Steps at 5 and 10 in list order, each with its own object and, when given, its own camera.
    LevelUnlock* MakeUnlock(engine::VirtualCamera* camera5, engine::VirtualCamera* camera10,
                            bool tenFirst = false,
                            LevelUnlock::UnlockType type = LevelUnlock::UnlockType::Car)
    {
        unlock = Make("Unlock")->AddComponent<LevelUnlock>();
        unlock->unlockType = type;
        LevelObjects five;
        five.level = 5;
        // The assignment inside the braces fills the list and keeps the pointer for the later
        // checks in one step. Calling MakeUnlock again makes look5 and look10 point at the new
        // objects.
        five.objectsToEnable = {look5 = Make("Look5")};
        five.objectsToDisable = {oldLook};
        if (camera5)
            five.upgradeEffect.showcaseCamera = &camera5->GetGameObject();
        LevelObjects ten;
        ten.level = 10;
        ten.objectsToEnable = {look10 = Make("Look10")};
        if (camera10)
            ten.upgradeEffect.showcaseCamera = &camera10->GetGameObject();
        // List order is varied separately from level order because it decides which showcase plays
        // when one change crosses both steps.
        unlock->unlocks = tenFirst ? std::vector{ten, five} : std::vector{five, ten};
        // The fields must be set before this frame, in which the component starts, reads the
        // stored level and hides the objects of steps not yet reached.
        Frames(1);
        return unlock;
    }
    static bool Shown(const engine::GameObject* object) { return object->ActiveSelf(); }
    // Asks for the raised priority as well as the active object, so a camera that was only
    // switched on does not count as showing.
    static bool Showing(const engine::VirtualCamera* camera)
    {
        return camera->GetGameObject().ActiveSelf() &&
               camera->Priority() == game::UpgradeEffect::SHOWCASE_PRIORITY;
    }
    static bool Restored(const engine::VirtualCamera* camera)
    {
        return !camera->GetGameObject().ActiveSelf() && camera->Priority() == 10;
    }

    game::UpgradeManager* upgrades = nullptr;
    engine::GameObject* menu = nullptr;
    // Disabled by the level 5 step and not shown again by LevelUnlock, so a test that needs it
    // visible a second time has to activate it itself.
    engine::GameObject* oldLook = nullptr;
    engine::GameObject* look5 = nullptr;
    engine::GameObject* look10 = nullptr;
    LevelUnlock* unlock = nullptr;
};

// A step applies once the stored level is equal to or above its own: level 7 shows only look5,
// while level 10 shows both looks. The levels are set before the unlock exists, so there is no
// earlier level to cross from and no showcase may start.
TEST_F(LevelUnlockTest, StartAppliesTheStoredLevelOfItsOwnTrackWithoutAShowcase)
{
    using U = LevelUnlock::UnlockType;
    struct Case
    {
        U type;
        int level;  // set on that track before start
        bool five, ten;
    };
    for (const Case& c :
         {Case{U::Car, 1, false, false}, Case{U::Car, 7, true, false}, Case{U::Rope, 10, true, true},
          Case{U::Income, 5, true, false}, Case{U::Turbine, 12, true, true}})
    {
        // Clears the level left on another track by the previous case, so that reading the wrong
        // track would give 1 and fail the checks.
        upgrades->ResetAllLevels();
        oldLook->SetActive(true);
        if (c.type == U::Car)
            upgrades->SetCarLevel(c.level);
        else if (c.type == U::Rope)
            upgrades->SetRopeLevel(c.level);
        else if (c.type == U::Income)
            upgrades->SetIncomeLevel(c.level);
        else
            upgrades->SetTurbineLevel(c.level);
        engine::VirtualCamera* camera = MakeCamera("Camera");
        MakeUnlock(camera, camera, false, c.type);
        EXPECT_EQ(unlock->previousLevel, c.level) << c.level;
        EXPECT_EQ(Shown(look5), c.five) << c.level;
        EXPECT_EQ(Shown(look10), c.ten) << c.level;
        EXPECT_EQ(Shown(oldLook), !c.five) << c.level;
        // Both steps share this camera, so a showcase wrongly started for either of them would
        // show up here.
        EXPECT_TRUE(Shown(menu) && Restored(camera)) << c.level;
        // Without this, the unlock of the previous case would go on reacting to level changes
        // while sharing oldLook with the next one.
        engine::Object::Destroy(&unlock->GetGameObject());
        Frames(1);
    }
}

TEST_F(LevelUnlockTest, APurchaseAcrossAShowcaseLevelSwitchesOverMidShowcase)
{
    // Set before the unlock starts, so that 4 becomes its previous level and the next change to 5
    // crosses the step.
    upgrades->SetCarLevel(4);
    engine::VirtualCamera* camera = MakeCamera("Camera5");
    MakeUnlock(camera, nullptr);
    upgrades->SetCarLevel(5);
    EXPECT_TRUE(Showing(camera));
    EXPECT_FALSE(Shown(menu));
    Frames(55);  // before the switch-over nothing has changed yet
    EXPECT_FALSE(Shown(look5));
    EXPECT_TRUE(Shown(oldLook));
    Frames(10);
    EXPECT_TRUE(Shown(look5));
    EXPECT_FALSE(Shown(oldLook));
    EXPECT_TRUE(unlock->IsShowcasePlaying());
    // Brings the total to 305 frames, just past the 300 that a full showcase takes.
    Frames(240);  // 0.5 + 2 s in all
    EXPECT_FALSE(unlock->IsShowcasePlaying());
    EXPECT_TRUE(Restored(camera));
    EXPECT_TRUE(Shown(menu));
}

// Going from 4 to 12 crosses both steps, but a single showcase plays: that of the crossed step
// standing last in the list, whatever its level. With ten listed first, camera5 is the one that
// shows.
TEST_F(LevelUnlockTest, AJumpPlaysOnlyTheLastCrossedStepInListOrder)
{
    for (bool tenFirst : {false, true})
    {
        upgrades->SetCarLevel(4);
        engine::VirtualCamera* camera5 = MakeCamera("Camera5");
        engine::VirtualCamera* camera10 = MakeCamera("Camera10");
        MakeUnlock(camera5, camera10, tenFirst);
        upgrades->SetCarLevel(12);
        EXPECT_EQ(Showing(camera5), tenFirst) << tenFirst;
        EXPECT_EQ(Showing(camera10), !tenFirst) << tenFirst;
        Frames(65);
        EXPECT_TRUE(Shown(look5) && Shown(look10)) << tenFirst;  // both steps applied at the switch-over
        Frames(240);
        EXPECT_TRUE(Restored(camera5) && Restored(camera10) && Shown(menu)) << tenFirst;
        // The second pass lowers the level to 4 again and builds a new unlock, so the old one must
        // be gone before that.
        engine::Object::Destroy(&unlock->GetGameObject());
        Frames(1);
    }
}

TEST_F(LevelUnlockTest, ASecondPurchaseReplacesTheRunningShowcaseAndTheMenuComesBackOnce)
{
    upgrades->SetCarLevel(4);
    engine::VirtualCamera* camera5 = MakeCamera("Camera5");
    engine::VirtualCamera* camera10 = MakeCamera("Camera10");
    MakeUnlock(camera5, camera10);
    upgrades->SetCarLevel(5);
    // 24 frames are 0.2 s, well before the switch-over, so the first showcase is stopped without
    // having applied its step.
    Frames(24);
    upgrades->SetCarLevel(10);
    EXPECT_TRUE(Restored(camera5));  // the stopped one cleaned up
    EXPECT_TRUE(Showing(camera10));
    EXPECT_FALSE(Shown(menu));  // hidden again by the new one in the same frame
    // The level 5 step is still pending here. It is not lost: the second showcase applies the
    // objects for the current level at its own switch-over, which covers both steps.
    EXPECT_FALSE(Shown(look5));
    Frames(65);
    EXPECT_TRUE(Shown(look5) && Shown(look10));
    Frames(240);
    EXPECT_TRUE(Restored(camera10));
    EXPECT_TRUE(Shown(menu));
}

TEST_F(LevelUnlockTest, ChangesThatCrossNoShowcaseApplyAtOnce)
{
    upgrades->SetCarLevel(4);
    engine::VirtualCamera* camera5 = MakeCamera("Camera5");
    MakeUnlock(camera5, nullptr);  // level 10 has no showcase
    // The previous level moves to 5 as the purchase starts its showcase, not at the switch-over;
    // the rope event below relies on this.
    upgrades->SetCarLevel(5);
    Frames(10);
    // With the previous level already at 5, this event crosses nothing, so the objects switch at
    // frame 10 instead of frame 60 while the showcase plays on.
    upgrades->SetRopeLevel(3);  // another track's event re-reads the car level mid-showcase
    EXPECT_TRUE(Shown(look5));
    EXPECT_TRUE(unlock->IsShowcasePlaying());
    // Lets the first showcase run out, 310 frames in all, so that the checks below see only what
    // the level 10 step does.
    Frames(300);

    upgrades->SetCarLevel(10);  // a step without camera or effects: no menu hiding
    EXPECT_TRUE(Shown(look10));
    EXPECT_TRUE(Shown(menu));
    EXPECT_FALSE(unlock->IsShowcasePlaying());

    upgrades->ResetAllLevels();  // going down crosses nothing
    EXPECT_FALSE(Shown(look5) || Shown(look10));
    EXPECT_FALSE(Shown(oldLook));  // a disabled object is never shown again
    EXPECT_TRUE(Restored(camera5));
    EXPECT_EQ(unlock->previousLevel, 1);
}

// The unlock is destroyed at frame 10, before its switch-over, so the clean-up has to come from
// the destruction and not from the showcase reaching its end.
TEST_F(LevelUnlockTest, ADestroyedUnlockNoLongerListensAndLeavesNoShowcaseBehind)
{
    upgrades->SetCarLevel(4);
    engine::VirtualCamera* camera5 = MakeCamera("Camera5");
    MakeUnlock(camera5, nullptr);
    upgrades->SetCarLevel(5);
    Frames(10);
    engine::Object::Destroy(&unlock->GetGameObject());
    Frames(1);
    EXPECT_TRUE(Restored(camera5));
    EXPECT_TRUE(Shown(menu));
    upgrades->SetCarLevel(10);  // would reach the destroyed listener
    EXPECT_FALSE(Shown(look10));
}

// Level 1 is the fallback when there is no manager to ask, so a step at level 1 is applied and one
// at level 2 is not.
TEST_F(LevelUnlockTest, WithoutUpgradesEveryTrackCountsAsLevelOne)
{
    // The manager has to be gone before the unlock starts, because the start is when the level is
    // first read.
    engine::Object::Destroy(&upgrades->GetGameObject());
    Frames(1);
    unlock = Make("Unlock")->AddComponent<LevelUnlock>();
    // Keeps the default level of LevelObjects, which must be no higher than 1 for this step to
    // apply.
    LevelObjects first;
    first.objectsToEnable = {look5 = Make("Look1")};
    LevelObjects later;
    later.level = 2;
    later.objectsToEnable = {look10 = Make("Look2")};
    unlock->unlocks = {first, later};
    Frames(1);
    EXPECT_EQ(unlock->GetCurrentLevel(), 1);
    EXPECT_TRUE(Shown(look5));
    EXPECT_FALSE(Shown(look10));
}

}  // namespace
}  // namespace metatest
