/*
 * Checks the run's state machine: which objects and cameras a state shows, in which order its
 * events fire, and what hangs on a state change, such as the attempt count, the first-run
 * tutorial, the gas check, the camera cut and the hand hint. The scenes come from BuildRun(), and
 * extra objects are wired in before the first frame, when the manager starts and enters Menu.
 * After that the tests drive the manager directly and use Frames(), at 120 frames a second, where
 * time has to pass.
 */
#include <string>
#include <vector>

#include "engine/base/SettingsStore.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraRig.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "game/currency/CurrencyData.h"
#include "game/currency/CurrencySystem.h"
#include "game/remotes/GasAb.h"
#include "game/run/GameManager.h"
#include "game/run/HandTutorial.h"
#include "game/run/Slingshot.h"
#include "game/ui/Popup.h"
#include "tests/game/support/GameManagerFixture.h"

namespace runtest
{
namespace
{

using game::GameState;

// A hand tutorial with its two hands and points, pulling from z = 0 down to z = -4.
class HandTutorialProbe : public game::HandTutorial
{
public:
    // Call this before the first frame, so the hands and points exist when startup runs. They are
    // children of the probe, which stays at the origin, so the start point is left at z = 0.
    void Wire(game::Slingshot& launcher)
    {
        engine::Transform& self = GetTransform();
        handOpen = engine::GameObject::Create("Open", &self);
        handGrab = engine::GameObject::Create("Grab", &self);
        startPoint = &engine::GameObject::Create("Start", &self)->GetTransform();
        endPoint = &engine::GameObject::Create("End", &self)->GetTransform();
        endPoint->SetPosition(engine::Vector3(0.0f, 0.0f, -4.0f));
        slingshot = &launcher;
    }
    bool OpenShown() const { return handOpen->ActiveSelf(); }
    bool GrabShown() const { return handGrab->ActiveSelf(); }
    // Reads the closed hand even while it is hidden, so the position can be checked as soon as the
    // hint begins.
    float HandZ() const { return handGrab->GetTransform().Position().z; }
};

class StateTest : public GameManagerFixture
{
protected:
    // Records entry events and state changes in raising order.
    void Listen(game::GameManager& manager)
    {
        manager.onMenuEnter.AddListener([this] { journal.push_back("enter Menu"); });
        manager.onSlingshotEnter.AddListener([this] { journal.push_back("enter Slingshot"); });
        manager.onDrivingEnter.AddListener(
            [this] {
                // The count is read inside the handler, which proves that the attempt is already
                // counted when the event fires.
                journal.push_back("enter Driving, attempts " + std::to_string(game::GameManager::Attempts()));
            });
        manager.onFinishEnter.AddListener([this] { journal.push_back("enter Finish"); });
        manager.onStateChanged.AddListener(
            [this](GameState s) { journal.push_back("changed " + std::to_string(static_cast<int>(s))); });
    }

    struct Visible
    {
        // Shown() fills these by position and they are all bool, so a changed order here compiles
        // there without an error and mixes up the flags.
        bool menu, slingshot, driving, finish, menuCam, slingshotCam, drivingCam;
        bool operator==(const Visible&) const = default;
    };
    static Visible Shown(const RunScene& run)
    {
        return {run.menu->ActiveSelf(),         run.slingshotGroup->ActiveSelf(),
                run.driving->ActiveSelf(),      run.finish->ActiveSelf(),
                run.menuCamera->ActiveSelf(),   run.slingshotCamera->ActiveSelf(),
                run.drivingCamera->ActiveSelf()};
    }

    std::vector<std::string> journal;
};

TEST_F(StateTest, EntryEventsComeAfterTheStatesWorkAndBeforeTheChange)
{
    RunScene run = BuildRun();
    // The listeners go in before the first frame, or the menu entry made at startup would be
    // missed.
    Listen(*run.manager);
    Frames(1);  // start applies Menu: its entry event, no change event
    EXPECT_EQ(journal, (std::vector<std::string>{"enter Menu"}));
    EXPECT_EQ(Shown(run), (Visible{true, false, false, false, true, false, false}));

    journal.clear();
    run.manager->SetState(GameState::Menu);  // the current state: nothing
    EXPECT_TRUE(journal.empty());

    run.manager->StartGame();
    EXPECT_EQ(Shown(run), (Visible{false, true, false, false, false, true, false}));
    EXPECT_TRUE(run.slingshot->InputEnabled());
    run.manager->StartDriving();
    EXPECT_EQ(Shown(run), (Visible{false, false, true, false, false, false, true}));
    EXPECT_FALSE(run.slingshot->InputEnabled());
    run.manager->Finish(10, 0);
    EXPECT_EQ(Shown(run), (Visible{false, false, false, true, false, false, false}));  // no camera in Finish
    run.manager->FinishButtonNormal();
    // The numbers are the enum values: 1 Slingshot, 2 Driving, 3 Finish, 0 Menu. There is no fade
    // in this scene, so Menu is entered within the button call.
    EXPECT_EQ(journal, (std::vector<std::string>{"enter Slingshot", "changed 1", "enter Driving, attempts 1",
                                                 "changed 2", "enter Finish", "changed 3", "enter Menu",
                                                 "changed 0"}));

    journal.clear();
    for (GameState chest : {GameState::Chest, GameState::MissionChest})
    {
        run.manager->StartGame();
        // Drops the entries made by StartGame(), so what remains comes from the chest state alone.
        // That is one change event and no entry event.
        journal.clear();
        run.manager->SetState(chest);
        EXPECT_EQ(Shown(run), (Visible{false, false, false, false, false, false, false}));
        EXPECT_FALSE(run.slingshot->InputEnabled());
        EXPECT_EQ(journal, (std::vector<std::string>{"changed " + std::to_string(static_cast<int>(chest))}));
        // Back to Menu, so that StartGame() can enter Slingshot again for the second chest state.
        run.manager->GoToMenu();
    }
}

TEST_F(StateTest, FirstLaunchCountsTheRunAndShowsTheTutorialOnce)
{
    RunScene run = BuildRun();
    engine::GameObject* firstPlayOnly = Make("Chest");
    engine::GameObject* tutorial = Make("Tutorial");
    tutorial->SetActive(false);
    run.manager->hideUntilFirstPlay = {firstPlayOnly};
    run.manager->tutorialObject = tutorial;
    Frames(1);
    EXPECT_FALSE(firstPlayOnly->ActiveSelf());  // fresh install

    run.manager->StartGame();
    run.manager->StartDriving();
    EXPECT_EQ(engine::SettingsStore::Current().GetInt("TotalAttempts"), 1);
    // At 120 frames a second the four steps bracket both switches: the tutorial appears between
    // 1.42 s and 1.58 s and goes away between 4.42 s and 4.67 s.
    Frames(170);  // 1.42 s
    EXPECT_FALSE(tutorial->ActiveSelf());
    Frames(20);  // 1.58 s
    EXPECT_TRUE(tutorial->ActiveSelf());
    Frames(340);  // 4.42 s
    EXPECT_TRUE(tutorial->ActiveSelf());
    Frames(30);  // 4.67 s
    EXPECT_FALSE(tutorial->ActiveSelf());

    run.manager->Finish(5, 0);
    run.manager->FinishButtonNormal();
    EXPECT_TRUE(firstPlayOnly->ActiveSelf());
    run.manager->StartGame();
    run.manager->StartDriving();  // the second run: no tutorial
    EXPECT_EQ(game::GameManager::Attempts(), 2);
    // Two seconds, past the point where the tutorial appeared in the first run.
    Frames(240);
    EXPECT_FALSE(tutorial->ActiveSelf());
}

TEST_F(StateTest, GasGateFromTheSecondLocationOn)
{
    RunScene run = BuildRun();
    auto gas = std::make_shared<game::CurrencyData>();
    gas->id = "gas";
    run.manager->currencyForPlay = gas;
    auto* popupObject = Make("NoGas");
    auto* popup = popupObject->AddComponent<game::Popup>();
    popup->openSettings.duration = 0.0f;  // instant: one tween update completes it
    popup->closeSettings.duration = 0.0f;
    popupObject->SetActive(false);
    run.manager->noGasPopup = popup;
    Frames(1);
    game::CurrencySystem::Set(*gas, 0);
    game::GasAb::GasCount = 5;

    // From location 1 on, a launch costs one unit, so 2 becomes 1. In the free cases a launch
    // works with nothing held, and the amount stays 0 without going negative.
    struct Case
    {
        int location;
        int gasSwitch;
        int gasHeld;
        bool launches;
        int gasAfter;
    } cases[] = {
        {0, 5, 0, true, 0},  // the first location is free
        {1, 5, 0, false, 0},
        {1, 5, 2, true, 1},
        {1, 0, 0, true, 0},  // gas switched off remotely
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "location " << c.location << ", switch " << c.gasSwitch);
        // Leaves the state of the row before, so StartGame() is a real change again.
        run.manager->GoToMenu();
        engine::SettingsStore::Current().SetInt("CurrentLocation", c.location);
        game::GasAb::GasCount = c.gasSwitch;
        game::CurrencySystem::Set(*gas, c.gasHeld);
        if (popup->IsOpen())
            popup->Close();
        // No time passes, but tweens of zero length still need an update to complete. Without it,
        // a popup opened by an earlier row could still count as open below.
        engine::TweenManager::Update(0.0f, 0.0f);
        run.manager->StartGame();
        const bool allowed = run.manager->PlayerHasGas();
        engine::TweenManager::Update(0.0f, 0.0f);
        EXPECT_EQ(allowed, c.launches);
        EXPECT_EQ(popup->IsOpen(), !c.launches);
        if (allowed)
            run.manager->StartDriving();
        EXPECT_EQ(run.manager->IsDriving(), c.launches);
        EXPECT_EQ(game::CurrencySystem::Get(*gas), c.gasAfter);
    }
}

TEST_F(StateTest, MenuCutRestoresTheBlendEvenWhenCutTwiceInOneFrame)
{
    engine::GameObject* cameraObject = Make("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<engine::Camera>();
    auto* rig = cameraObject->AddComponent<engine::CameraRig>();
    rig->SetDefaultBlendTime(0.8f);
    RunScene run = BuildRun();
    Frames(3);
    EXPECT_EQ(rig->DefaultBlendTime(), 0.8f);

    run.manager->StartGame();
    run.manager->GoToMenu();
    // No frame has run since GoToMenu(), so the cut is still in force and the normal time is not
    // yet restored.
    EXPECT_EQ(rig->DefaultBlendTime(), 0.0f);  // the switch to the menu camera is a cut
    run.manager->StartGame();
    // The blend time reads 0 at this moment. If the second cut saved that as the value to restore,
    // the rig would stay at 0 and the last check would fail.
    run.manager->GoToMenu();  // a second cut before the restore
    Frames(2);
    EXPECT_EQ(rig->DefaultBlendTime(), 0.8f);
}

TEST_F(StateTest, HandTutorialShowsThePullUntilThePlayerGrabs)
{
    RunScene run = BuildRun();
    auto* hands = Make("Hands")->AddComponent<HandTutorialProbe>();
    // Wired before the first frame, so the hint is ready when the run enters Slingshot.
    hands->Wire(*run.slingshot);
    Frames(1);
    EXPECT_FALSE(hands->OpenShown() || hands->GrabShown());  // menu

    run.manager->StartGame();
    EXPECT_TRUE(hands->OpenShown());
    EXPECT_FALSE(hands->GrabShown());
    EXPECT_EQ(hands->HandZ(), 0.0f);
    Frames(150);  // 1.25 s: grabbed and half way down
    EXPECT_FALSE(hands->OpenShown());
    EXPECT_TRUE(hands->GrabShown());
    // Strictly between the two points, so the hand is seen moving and not just placed at one end.
    EXPECT_LT(hands->HandZ(), 0.0f);
    EXPECT_GT(hands->HandZ(), -4.0f);

    // Sets the flag directly instead of making a drag, since the hint is expected to react to it
    // alone.
    run.slingshot->isDragging = true;
    Frames(1);
    EXPECT_FALSE(hands->OpenShown() || hands->GrabShown());
    run.slingshot->isDragging = false;  // a weak release: the hand stays away in this slingshot state
    // More than three seconds, over twice the time in which the hint was seen to grab and pull, so
    // a restarted hint would have had time to appear.
    Frames(400);
    EXPECT_FALSE(hands->OpenShown() || hands->GrabShown());

    run.manager->GoToMenu();
    run.manager->StartGame();  // every entry shows it again
    EXPECT_TRUE(hands->OpenShown());
}

}  // namespace
}  // namespace runtest
