/*
 * Exercises four menu components that show, hide or ask something depending on stored settings and
 * on which managers are in the scene. Each test writes the settings, builds the objects, steps
 * frames or toggles them, and then checks what is active and what was stored. Timers are cleared
 * and started afresh for every test, and the installed review native is taken out afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/SettingsStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/menu/LocationShower.h"
#include "game/menu/PlayCountEnabler.h"
#include "game/menu/RateUs.h"
#include "game/run/GameManager.h"
#include "game/run/LocationManager.h"
#include "game/ui/TutorialHand.h"
#include "game/utils/TimerExtension.h"
#include "tests/game/support/WalletFixture.h"
#include "vendors/Natives.h"
#include "vendors/review/InAppReviewStandIn.h"

namespace metatest
{
namespace
{

class MenuGatesTest : public WalletFixture
{
protected:
    void SetUp() override
    {
        WalletFixture::SetUp();
        game::TimerExtension::Clear();
        game::TimerExtension::Initialize();
    }
    void TearDown() override
    {
        WalletFixture::TearDown();
        game::TimerExtension::Clear();
        vendors::Natives::Install(std::shared_ptr<vendors::IInAppReviewNative>());
    }
    engine::SettingsStore& Store() { return engine::SettingsStore::Current(); }
};

TEST_F(MenuGatesTest, PlayCountShowsTargetsFromTheNeededRunsAndWaitsForTheRunController)
{
    struct Case
    {
        int attempts;
        bool shown;
    } cases[] = {{2, false}, {3, true}, {9, true}};
    for (const Case& c : cases)
    {
        Store().SetInt("TotalAttempts", c.attempts);
        engine::GameObject* target = Make("Target");
        engine::GameObject* holder = Make("Gate");
        // The holder is inactive while the gate is added and filled in, so enabling it below
        // already sees the targets and the needed count.
        holder->SetActive(false);
        auto* gate = holder->AddComponent<game::PlayCountEnabler>();
        gate->targets = {target};
        gate->needAttempts = 3;
        holder->SetActive(true);  // no run controller yet: decided at the next step, if one came
        EXPECT_TRUE(target->ActiveSelf());
        Frames(1);
        EXPECT_TRUE(target->ActiveSelf()) << "nothing to decide from";
        Make("Run")->AddComponent<game::GameManager>();
        // Switching the holder off and on makes the gate decide again, now with a run controller
        // present and without waiting for a frame. Against a need of 3, a count of 2 hides the
        // target, while 3 and 9 leave it shown.
        holder->SetActive(false);
        holder->SetActive(true);
        EXPECT_EQ(target->ActiveSelf(), c.shown) << c.attempts;
        // Drops this case's objects, the GameManager among them, because the next case must again
        // begin without a run controller. The timers are then started anew for it.
        engine::Runtime::Shutdown();
        game::TimerExtension::Initialize();
    }
}

TEST_F(MenuGatesTest, LocationShowerDecidesAtTheNextStepOnlyWithALocationManager)
{
    Store().SetInt("CurrentLocation", 2);
    engine::GameObject* target = Make("Target");
    auto* gate = Make("Gate")->AddComponent<game::LocationShower>();
    gate->obj = target;
    gate->needLocation = 3;
    Frames(2);
    EXPECT_TRUE(target->ActiveSelf());  // no location manager: skipped
    Make("Locations")->AddComponent<game::LocationManager>();
    // Enabling alone changes nothing yet: the target is still shown right after it and goes only
    // with the next frame. The stored location 2 does not meet the needed 3.
    gate->GetGameObject().SetActive(false);
    gate->GetGameObject().SetActive(true);
    EXPECT_TRUE(target->ActiveSelf());
    Frames(1);
    EXPECT_FALSE(target->ActiveSelf());
}

TEST_F(MenuGatesTest, TheTutorialHandUsesItsPrefixedKeyAndStaysAwayOnceDone)
{
    engine::GameObject* object = Make("Hand");
    object->AddComponent<engine::RectTransform>();
    auto* hand = object->AddComponent<game::TutorialHand>();
    EXPECT_EQ(hand->SettingsKey(), "tutorial_tutorial_hand");
    Frames(30);
    const float bounced = object->GetComponent<engine::RectTransform>()->AnchoredPosition().y;
    EXPECT_GT(bounced, 0.0f);
    hand->Complete();
    EXPECT_EQ(Store().GetInt("tutorial_tutorial_hand"), 1);
    // A clean store means that Complete saved the flag itself and did not leave it to a later
    // save.
    EXPECT_FALSE(Store().IsDirty());
    // Leaving takes some frames. By the end of these the hand must be inactive and back at height
    // 0, not stopped in the middle of a bounce.
    Frames(40);
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_EQ(object->GetComponent<engine::RectTransform>()->AnchoredPosition().y, 0.0f);
    object->SetActive(true);  // done: hides itself again
    EXPECT_FALSE(object->ActiveSelf());
    hand->ResetTutorial();
    EXPECT_FALSE(Store().HasKey("tutorial_tutorial_hand"));
}

TEST_F(MenuGatesTest, RateUsAsksAtExactlyFiveRunsUntilAnsweredAndLaunchesTheReviewOnce)
{
    auto review = std::make_shared<vendors::InAppReviewStandIn>();
    vendors::Natives::Install(review);
    auto* run = Make("Run")->AddComponent<game::GameManager>();
    auto* rate = Make("RateUs")->AddComponent<game::RateUs>();
    engine::GameObject* panel = Make("Panel");
    panel->SetActive(false);
    rate->mainPanel = panel;
    Frames(1);
    // 6 shows that the count must equal 5, not merely reach it. 5 comes last so that the panel is
    // still open for the answer below.
    for (int attempts : {4, 6, 5})
    {
        Store().SetInt("TotalAttempts", attempts);
        run->onMenuEnter.Invoke();
        EXPECT_EQ(panel->ActiveSelf(), attempts == 5) << attempts;
    }
    rate->ClickedYes();
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_TRUE(game::RateUs::MadeChoose());
    EXPECT_FALSE(Store().IsDirty());  // the answer survives an app kill
    // The count is still 5, so only the stored answer keeps the panel closed here.
    run->onMenuEnter.Invoke();
    EXPECT_FALSE(panel->ActiveSelf());
    rate->OpenAndroidReview();  // the prepared information served one launch
    EXPECT_EQ(review->Calls().Calls(), (std::vector<std::string>{"request", "launch 1"}));
}

TEST_F(MenuGatesTest, AFailedReviewRequestNeverLaunches)
{
    auto review = std::make_shared<vendors::InAppReviewStandIn>();
    // With this error set the request yields nothing to launch with, so Yes leaves just the
    // request in the log.
    review->requestError = 3;
    vendors::Natives::Install(review);
    auto* rate = Make("RateUs")->AddComponent<game::RateUs>();
    Frames(1);
    rate->ClickedYes();
    EXPECT_EQ(review->Calls().Calls(), std::vector<std::string>{"request"});
}

}  // namespace
}  // namespace metatest
