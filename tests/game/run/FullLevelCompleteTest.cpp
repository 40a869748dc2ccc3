// The location's end while driving: the payout and advance in their order, the menu and the slow-down on
// real time, and the restart through the location's transition screen.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/LogCapture.h"
#include "engine/base/SettingsStore.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/currency/RubyManager.h"
#include "game/missions/MissionSystem.h"
#include "game/run/FullLevelComplete.h"
#include "game/run/GameManager.h"
#include "game/run/LocationData.h"
#include "game/run/LocationManager.h"
#include "sdk/analytics/game/AnalyticsGameService.h"
#include "sdk/analytics/game/IAnalyticsGameService.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/startup/Tarvel.h"
#include "tests/game/support/GameManagerFixture.h"
#include "tests/game/support/MissionTally.h"

namespace runtest
{
namespace
{

using engine::SettingsStore;
using engine::Time;
using game::GameState;

// Keeps one line for each completed-level report and drops the other notifications, so `lines`
// shows both the content and the order of the completions. Level 1 of "Hills" completed becomes
// "1/Hills/true".
class CompletionReports : public tarvel::IAnalyticsGame
{
public:
    std::vector<std::string> lines;
    void NotifyLevelStart(int, std::string_view, const tarvel::JsonObject*) override {}
    void NotifyLevelContinue(int, std::string_view, const tarvel::JsonObject*) override {}
    void NotifyLevelCompleted(int level, std::string_view levelId, bool completed,
                              const tarvel::JsonObject*) override
    {
        lines.push_back(std::to_string(level) + "/" + std::string(levelId) +
                        (completed ? "/true" : "/false"));
    }
    void SendScreenShow(std::string_view, std::optional<int>, const tarvel::JsonObject*) override {}
    void SendScreenAction(std::string_view, std::string_view, std::optional<int>,
                          const tarvel::JsonObject*) override
    {
    }
};

// A run scene with two locations, a completion component wired to its menu, and an analytics
// service that reports into `reports`. Settings, tweens and the service locator are reached
// through static calls, so SetUp prepares them and TearDown has to undo the tweens and the
// binding.
class FullLevelCompleteTest : public GameManagerFixture
{
protected:
    void SetUp() override
    {
        GameManagerFixture::SetUp();
        // Reset comes before Install so that tweens from an earlier test cannot run on in this
        // one.
        engine::TweenManager::Reset();
        engine::TweenManager::Install();
        reports = std::make_shared<CompletionReports>();
        auto service = std::make_shared<tarvel::AnalyticsGameService>();
        service->AddAnalyticsGame(reports);
        // The binding lives in the static locator and must be removed in TearDown, or the next
        // test would still report to this test's receiver.
        tarvel::Tarvel::ServiceLocator().Bind<tarvel::IAnalyticsGameService>().FromInstance(service);
        SettingsStore::Current().SetInt("LastResetLocation", 0);  // location 0 was started before
        run = BuildRun();
        engine::GameObject* object = Make("Locations");
        // The manager is added to an inactive object that is switched on only after the list is
        // filled, so its start-up does not meet an empty list.
        object->SetActive(false);
        locations = object->AddComponent<game::LocationManager>();
        for (const char* name : {"Hills", "Desert"})
        {
            auto data = std::make_shared<game::LocationData>();
            data->SetName(name);
            // Both locations end at the same z, so the place where the car triggers does not
            // depend on which one is current.
            data->triggerZ = 300.0f;
            locations->locations.push_back(data);
        }
        object->SetActive(true);

        complete = Make("Complete")->AddComponent<game::FullLevelComplete>();
        menu = Make("FullMenu");
        // The button sits in the content and the content in the menu: hiding the content takes the
        // button away, while the menu itself can stay active.
        content = Make("Content", menu);
        restart = Make("Restart", content)->AddComponent<engine::Button>();
        complete->fullFinishMenu = menu;
        complete->finishMenuContent = content;
        complete->restartButton = restart;
        complete->fadeOverlay = Make("Fade")->AddComponent<engine::CanvasGroup>();
        Frames(1);
    }

    void TearDown() override
    {
        tarvel::Tarvel::ServiceLocator().UnBind<tarvel::IAnalyticsGameService>();
        GameManagerFixture::TearDown();
        engine::TweenManager::Reset();
    }

    void PlaceCar(float z) { run.car->GetTransform().SetPosition(engine::Vector3(0.0f, 0.0f, z)); }

    std::shared_ptr<CompletionReports> reports;
    RunScene run;
    game::LocationManager* locations = nullptr;
    game::FullLevelComplete* complete = nullptr;
    engine::GameObject* menu = nullptr;
    engine::GameObject* content = nullptr;
    engine::Button* restart = nullptr;
};

// The order is checked from inside the OnLocationChanged listener: what it sees as done must have
// happened before the event, namely the 15 rubies, the report, the mission count and the raised
// counter.
TEST_F(FullLevelCompleteTest, CompletionPaysReportsAndAdvancesInThatOrder)
{
    const int rubiesBefore = run.rubies->Rubies();
    // Starts at a value no counter takes, so the check after the call fails if the listener, and
    // with it the checks inside, never ran.
    int seenCounter = -1;
    const engine::ListenerId id = locations->OnLocationChanged.Add(
        [&](int counter)
        {
            seenCounter = counter;
            EXPECT_EQ(run.rubies->Rubies(), rubiesBefore + 15);
            EXPECT_EQ(reports->lines,
                      std::vector<std::string>{"1/Hills/true"});  // level = counter before + 1
            EXPECT_EQ(game::LocationManager::CurrentLocation(), 1);
            EXPECT_EQ(metatest::MissionTally::Of("CompleteLevel"), 1);
        });
    locations->LocationCompleted();
    EXPECT_EQ(seenCounter, 1);
    // Removed before the second completion, because the listener expects exactly one payout and
    // one report and would fail on the next.
    locations->OnLocationChanged.Remove(id);
    EXPECT_EQ(locations->CurrentLocationIndex(), 1);
    EXPECT_EQ(SettingsStore::Current().GetInt("CurrentLocation"), 1);

    locations->LocationCompleted();  // the list plays in a cycle, the counter grows
    EXPECT_EQ(reports->lines.back(), "2/Desert/true");
    // Two completions with two locations: the counter is 2 and the index wraps to 2 modulo 2 = 0,
    // back at Hills.
    EXPECT_EQ(locations->CurrentLocationIndex(), 0);
}

// Two conditions are tried one at a time: far enough but not driving, then driving but one unit
// short, and at last both.
TEST_F(FullLevelCompleteTest, TheEndTriggersOnceAndOnlyWhileDriving)
{
    PlaceCar(350.0f);
    Frames(2);  // menu: beyond the end does not count
    EXPECT_FALSE(complete->triggered);
    EXPECT_FALSE(menu->ActiveSelf());

    // No frame may run between this and the move to 299: the car still stands at 350 and would
    // trigger as soon as the state is Driving.
    run.manager->SetState(GameState::Driving);
    PlaceCar(299.0f);
    Frames(2);
    EXPECT_FALSE(complete->triggered);
    // Exactly at triggerZ, which counts as reached.
    PlaceCar(300.0f);
    Frames(1);
    EXPECT_TRUE(complete->triggered);
    // The component keeps the index of the location just finished, while the saved counter has
    // already moved on to 1.
    EXPECT_EQ(complete->completedLocationIndex, 0);
    EXPECT_EQ(game::LocationManager::CurrentLocation(), 1);
    EXPECT_TRUE(menu->ActiveSelf());
    EXPECT_EQ(run.manager->CurrentState(), GameState::Driving);  // the run goes on under the menu
    // The car is still at the end for ten more frames; without the `triggered` flag the counter
    // would rise on each of them.
    Frames(10);
    EXPECT_EQ(game::LocationManager::CurrentLocation(), 1);  // once per scene load
}

TEST_F(FullLevelCompleteTest, TimeSlowsFromTheCurrentScaleToATenthOverTwoRealSecondsAndStays)
{
    run.manager->SetState(GameState::Driving);
    // Starting from 0.5 tells a slow-down from the current scale apart from one that begins at 1:
    // halfway to 0.1 is 0.3 here and would be 0.55 from 1.
    Time::SetTimeScale(0.5f);
    complete->TriggerFullComplete();
    Frames(120);  // one real second at 120 frames a second
    EXPECT_NEAR(Time::TimeScale(), 0.3f, 0.01f);
    // 241 frames in total, one past the two seconds, so the end value is reached and can be
    // compared without a wide tolerance.
    Frames(121);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.1f);
    EXPECT_FLOAT_EQ(Time::PhysicsStep(), 0.02f);  // untouched
    Frames(240);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.1f);
    EXPECT_NEAR(complete->fadeOverlay->alpha, 1.0f, 1e-4f);  // unscaled tweens ran at full speed
    EXPECT_NEAR(content->GetTransform().LocalScale().x, 1.0f, 1e-4f);
}

TEST_F(FullLevelCompleteTest, RestartShowsTheCompletedLocationsTransitionScreen)
{
    engine::GameObject* transition = Make("ToDesert");
    // Screens are picked by the index of the completed location, so entry 0 is the one shown after
    // location 0.
    complete->locationTransitionUIs = {transition};
    // Hidden beforehand, so finding it active later proves that the restart showed it.
    transition->SetActive(false);
    complete->TriggerFullComplete();
    Frames(60);
    restart->Press();
    // 90 frames are 0.75 s, enough for the 0.575 s that both steps take one after the other.
    Frames(90);  // the content shrinks away (0.175 s), then the screen pops in (0.4 s), on real time
    EXPECT_FALSE(content->ActiveSelf());
    EXPECT_TRUE(transition->ActiveSelf());
    EXPECT_NEAR(transition->GetTransform().LocalScale().x, 1.0f, 1e-4f);
    EXPECT_TRUE(menu->ActiveSelf());
}

TEST_F(FullLevelCompleteTest, WithoutAScreenForTheCompletedIndexRestartReloadsAtOnce)
{
    // Written after SetUp and still effective, because the counter is read when the completion
    // triggers.
    SettingsStore::Current().SetInt("CurrentLocation", 1);  // completing the second location
    // One screen for completed index 1: the index is past the end of the list, so there is nothing
    // to show.
    complete->locationTransitionUIs = {Make("ToDesert")};
    complete->TriggerFullComplete();
    EXPECT_EQ(complete->completedLocationIndex, 1);
    Frames(30);
    restart->Press();
    // No frame runs after the press, so the menu is hidden and the time scale restored inside
    // Press. A quarter of a second of slow-down came before it, so a scale of 1 is a real change.
    EXPECT_FALSE(menu->ActiveSelf());
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

// The first call completes the location and the second only logs that it "has already triggered",
// so the counter stays at 1. The capture has to exist before the calls to see the message.
TEST_F(FullLevelCompleteTest, TheDebugTriggerWarnsWhenAlreadyTriggered)
{
    engine::LogCapture log;
    complete->DebugTriggerFullComplete();
    complete->DebugTriggerFullComplete();
    EXPECT_TRUE(log.Contains("[FullLevelComplete] Уже сработал!"));
    EXPECT_EQ(game::LocationManager::CurrentLocation(), 1);
}

}  // namespace
}  // namespace runtest
