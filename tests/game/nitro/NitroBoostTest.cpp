// The nitro button per run (uses, double booster, a boost that could not start), the first-press bounce,
// and the turbine panel with its one-time diamond gift.
#include "engine/base/SettingsStore.h"
#include "engine/core/Runtime.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdvertController.h"
#include "game/currency/DiamondManager.h"
#include "game/missions/MissionSystem.h"
#include "game/nitro/NitroBoost.h"
#include "game/run/GameManager.h"
#include "game/upgrades/UpgradeManager.h"
#include "game/vehicle/CarReference.h"
#include "game/vehicle/NitroBoostEffect.h"
#include "tests/game/support/CarFixture.h"
#include "tests/game/support/MissionTally.h"

namespace cartest
{
namespace
{

using namespace engine;
using game::GameState;
using game::NitroBoost;

// Builds a small scene around NitroBoost, drives it through the game states and checks the boost
// button, the turbine panel and the card row. Build has to run first in a test, because it creates
// the objects behind the shared pointers that the test bodies use. After that SetState moves the
// run along, Step lets a boost burn out, and Runtime::Frame gives the row time to slide. Results
// are read from the component's own fields, the stored settings, the wallet and the mission tally.
class NitroBoostTest : public CarFixture
{
protected:
    // Builds the scene; `attempts` launched runs so far, the double booster bought or not.
    void Build(int attempts, bool doubleBooster = false, bool withWallet = true, bool withBody = true)
    {
        // The run count is set before the nitro component exists, so its first look at the count
        // already sees the wanted number.
        game::GameManager::SetAttempts(attempts);
        manager = Manager(GameState::Menu);
        upgrades = Upgrades(1);
        if (withWallet)
            diamonds = GameObject::Create("Diamonds")->AddComponent<game::DiamondManager>();
        auto* ads = GameObject::Create("Ads")->AddComponent<game::AdvertController>();
        ads->SetDoubleBooster(doubleBooster);
        GameObject* car = GameObject::Create("Car");
        // The body is what the boost needs in order to start, and one test leaves it out for that
        // reason. Gravity is off because the scene has no ground to hold the car.
        if (withBody)
            car->AddComponent<RigidBody>()->SetUseGravity(false);
        effect = car->AddComponent<game::NitroBoostEffect>();
        auto* cars = GameObject::Create("Cars")->AddComponent<game::CarReference>();
        cars->SetCar(car);

        nitro = GameObject::Create("Nitro")->AddComponent<NitroBoost>();
        button = GameObject::Create("NitroButton")->AddComponent<Button>();
        nitro->nitroButton = button;
        GameObject* panelObject = GameObject::Create("TurbinePanel");
        panel = panelObject->AddComponent<RectTransform>();
        label = GameObject::Create("Caption", &panelObject->GetTransform())->AddComponent<Text>();
        nitro->turbineUpgradeObject = panel;
        nitro->turbineLabel = label;
        row = GameObject::Create("Upgrades")->AddComponent<RectTransform>();
        // The row rests at x 0. The height of 40 is there to show that only x changes when the row
        // is shifted.
        row->SetAnchoredPosition(Vector2(0.0f, 40.0f));
        nitro->upgradeRow = row;
        nitro->rowShiftWithoutTurbine = 125.0f;
        // The references above are filled in after AddComponent, so a frame is needed for the
        // component to act on them. Its length is zero, so no animation time passes.
        Runtime::Frame(0.0f);
    }

    // A scene built without a wallet reads as 0 diamonds, so tests can call this either way.
    int Diamonds() const { return diamonds ? diamonds->Diamonds() : 0; }
    // A key that was never written reads as 0, which the tests take as "has not happened yet".
    static int Stored(const char* key) { return SettingsStore::Current().GetInt(key, 0); }

    game::GameManager* manager = nullptr;
    game::UpgradeManager* upgrades = nullptr;
    game::DiamondManager* diamonds = nullptr;
    game::NitroBoostEffect* effect = nullptr;
    NitroBoost* nitro = nullptr;
    Button* button = nullptr;
    RectTransform* panel = nullptr;
    RectTransform* row = nullptr;
    Text* label = nullptr;
};

TEST_F(NitroBoostTest, OneUseARunOrTwoWithTheDoubleBoosterNeverOverlapping)
{
    for (bool doubleBooster : {false, true})
    {
        SCOPED_TRACE(doubleBooster);
        // The fixture was already set up once for the first pass. Each pass starts over so that
        // objects, uses and the mission count do not carry across: the second pass expects a tally
        // of 2, not 3.
        Runtime::Shutdown();
        SetUp();
        Build(5, doubleBooster);
        manager->SetState(GameState::Slingshot);
        manager->SetState(GameState::Driving);
        EXPECT_EQ(nitro->usesLeft, doubleBooster ? 2 : 1);
        EXPECT_TRUE(button->Interactable());
        // With the double booster the uses go 2, 1, stay at 1 for the press during the boost, then
        // 0. Without it they go 1, 0, and the last press finds nothing to spend, so the tally
        // stays at 1.
        nitro->OnNitroPressed();
        EXPECT_TRUE(effect->IsBoosting());
        EXPECT_FALSE(button->Interactable());
        nitro->OnNitroPressed();  // while boosting: ignored
        EXPECT_EQ(nitro->usesLeft, doubleBooster ? 1 : 0);
        Step(200);  // the boost ran out and refreshed the button
        EXPECT_EQ(button->Interactable(), doubleBooster);
        nitro->OnNitroPressed();
        EXPECT_EQ(effect->IsBoosting(), doubleBooster);
        EXPECT_EQ(metatest::MissionTally::Of("UseNitro"), doubleBooster ? 2 : 1);
        EXPECT_EQ(nitro->usesLeft, 0);
    }
}

TEST_F(NitroBoostTest, ABoostThatCannotStartSpendsNothing)
{
    Build(5, false, true, false);  // the car has no body
    manager->SetState(GameState::Slingshot);
    manager->SetState(GameState::Driving);
    nitro->OnNitroPressed();
    // A press is charged only when the boost really starts. The use, the mission progress and the
    // first-press key all stay as they were, so the player loses nothing.
    EXPECT_EQ(nitro->usesLeft, 1);
    EXPECT_EQ(metatest::MissionTally::Of("UseNitro"), 0);
    EXPECT_EQ(Stored(NitroBoost::NITRO_TUTORIAL_KEY), 0);
}

TEST_F(NitroBoostTest, TheButtonBouncesUntilItsFirstEverPressAndHidesWhileLocked)
{
    Build(5);
    manager->SetState(GameState::Slingshot);
    manager->SetState(GameState::Driving);
    // The bounce runs while the tutorial key is unset. The first successful press stops it and
    // stores 1, so the next run below begins without it.
    EXPECT_TRUE(nitro->nitroBounceTween.IsActive());
    nitro->OnNitroPressed();
    EXPECT_FALSE(nitro->nitroBounceTween.IsActive());
    EXPECT_EQ(Stored(NitroBoost::NITRO_TUTORIAL_KEY), 1);
    manager->SetState(GameState::Finish);
    EXPECT_FALSE(effect->IsBoosting());  // the finish stops it
    manager->SetState(GameState::Menu);
    manager->SetState(GameState::Slingshot);
    manager->SetState(GameState::Driving);
    EXPECT_FALSE(nitro->nitroBounceTween.IsActive());

    // The turbine level is now below the requirement, so entering the menu switches the whole
    // button object off. It is looked at again after the level reaches 2 and the state changes.
    nitro->requiredTurbineLevel = 2;
    manager->SetState(GameState::Menu);
    EXPECT_FALSE(button->GetGameObject().ActiveSelf());
    upgrades->SetTurbineLevel(2);
    manager->SetState(GameState::Slingshot);
    EXPECT_TRUE(button->GetGameObject().ActiveSelf());
}

TEST_F(NitroBoostTest, ThePanelAndItsGiftComeAfterEnoughLaunchedRuns)
{
    // Two launched runs are one too few. Entering the slingshot does not count as a launch;
    // entering Driving does, which makes three by the next menu.
    Build(2);
    EXPECT_FALSE(nitro->turbineVisible);
    manager->SetState(GameState::Slingshot);
    EXPECT_FALSE(nitro->turbineVisible);
    EXPECT_EQ(Diamonds(), 0);
    manager->SetState(GameState::Driving);  // the third launch
    manager->SetState(GameState::Finish);
    manager->SetState(GameState::Menu);
    EXPECT_TRUE(nitro->turbineVisible);
    EXPECT_EQ(Diamonds(), 3);
    EXPECT_EQ(Stored(NitroBoost::DIAMOND_GIFT_KEY), 1);
    EXPECT_EQ(label->GetText(), "Unlock");
    manager->SetState(GameState::Slingshot);
    EXPECT_EQ(Diamonds(), 3);  // once

    // No state change follows, so the panel has to react to the level change itself. The caption
    // turns from "Unlock" to "Upgrade" once the turbine has a level.
    upgrades->SetTurbineLevel(10);  // the maximum for the panel
    EXPECT_FALSE(nitro->turbineVisible);
    EXPECT_EQ(label->GetText(), "Upgrade");
}

TEST_F(NitroBoostTest, TheCardRowStaysCentredWithOrWithoutThePanel)
{
    Build(2);
    EXPECT_EQ(row->AnchoredPosition(), Vector2(125.0f, 40.0f));  // three cards, shifted to the middle
    manager->SetState(GameState::Driving);
    manager->SetState(GameState::Finish);
    manager->SetState(GameState::Menu);
    ASSERT_TRUE(nitro->turbineVisible);
    // 30 frames of 0.05 s give the row 1.5 s, enough to finish its slide back to x 0.
    for (int i = 0; i < 30; ++i)
        Runtime::Frame(0.05f);
    EXPECT_EQ(row->AnchoredPosition(), Vector2(0.0f, 40.0f));

    upgrades->SetTurbineLevel(10);
    for (int i = 0; i < 30; ++i)
        Runtime::Frame(0.05f);
    // The row returns to exactly 125, so the shift is taken from its authored position and does
    // not add up over repeated changes.
    EXPECT_EQ(row->AnchoredPosition(), Vector2(125.0f, 40.0f));
}

TEST_F(NitroBoostTest, TheGiftWaitsForAWalletAndDoesNotDependOnTheTurbineLevel)
{
    // Three runs are enough for the gift, but there is no wallet to receive it. Level 10 also
    // keeps the panel hidden, so the gift cannot depend on the panel being visible.
    Build(3, false, false);
    upgrades->SetTurbineLevel(10);
    manager->SetState(GameState::Slingshot);
    EXPECT_FALSE(nitro->turbineVisible);
    // Storing the key now would mark the gift as given and lose it for good.
    EXPECT_EQ(Stored(NitroBoost::DIAMOND_GIFT_KEY), 0);  // retried once a wallet exists

    diamonds = GameObject::Create("Diamonds")->AddComponent<game::DiamondManager>();
    // Lets the new wallet start before the menu entry tries the gift again.
    Runtime::Frame(0.0f);
    manager->SetState(GameState::Menu);
    EXPECT_EQ(Diamonds(), 3);
    EXPECT_EQ(Stored(NitroBoost::DIAMOND_GIFT_KEY), 1);
}

}  // namespace
}  // namespace cartest
