/*
 * Checks the animator against a small chest controller: transitions by parameter and by exit time,
 * jumps with Play, and calls with unknown names. The fixture builds a new object for each test,
 * and the tests step time by hand or through the frame loop, so each expected state follows from
 * the numbers in Chest.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/base/LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace
{

// A chest: Idle -(Unpack)-> Open -(exit at 1)-> Opened; any state -(Vanish)-> Gone.
std::shared_ptr<AnimatorController> Chest()
{
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {{"Unpack", AnimatorParameter::Type::Bool},
                     {"Vanish", AnimatorParameter::Type::Trigger},
                     {"Speed", AnimatorParameter::Type::Float}};
    c->states = {{"Idle", 1.0f, 1.0f, true}, {"Open", 0.5f}, {"Opened", 1.0f}, {"Gone", 1.0f}};
    // An empty source name stands for any state. Open's transition has no condition and waits for
    // the exit time alone.
    c->transitions = {
        {"Idle", "Open", {{"Unpack", AnimatorCondition::Mode::If}}},
        {"Open", "Opened", {}, true, 1.0f},
        {"", "Gone", {{"Vanish", AnimatorCondition::Mode::If}}},
        {"Opened", "Idle", {{"Speed", AnimatorCondition::Mode::Greater, 2.0f}}},
    };
    return c;
}

class AnimatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Shut down before as well as after, so that objects left by an earlier test can't take
        // part.
        Runtime::Shutdown();
        animator = GameObject::Create("Chest")->AddComponent<Animator>();
        animator->controller = Chest();
    }
    void TearDown() override { Runtime::Shutdown(); }
    bool In(const char* state) const { return animator->GetCurrentStateInfo(0).IsName(state); }
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ParametersDriveTransitionsAndTriggersAreUsedUp)
{
    EXPECT_TRUE(In("Idle"));
    animator->Update(0.3f);
    EXPECT_TRUE(In("Idle"));
    animator->SetBool("Unpack", true);
    // A step of zero moves no time but still evaluates the transitions.
    animator->Update(0);
    EXPECT_TRUE(In("Open"));
    // Open lasts 0.5, so 0.25 brings it to 0.5 of its length; the second 0.25 brings it to 1, the
    // exit time.
    animator->Update(0.25f);
    EXPECT_TRUE(In("Open"));  // half way: the exit time is not reached
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().normalizedTime, 0.5f);
    animator->Update(0.25f);
    EXPECT_TRUE(In("Opened"));

    animator->SetFloat("Speed", 2.0f);
    animator->Update(0);
    EXPECT_TRUE(In("Opened"));  // 2 is not greater than 2
    animator->SetFloat("Speed", 2.5f);
    animator->Update(0);
    EXPECT_TRUE(In("Idle"));

    animator->SetTrigger("Vanish");
    EXPECT_TRUE(animator->GetBool("Vanish"));
    animator->Update(0);
    EXPECT_TRUE(In("Gone"));
    EXPECT_FALSE(animator->GetBool("Vanish"));  // used up by the move it caused
    animator->Update(0);
    EXPECT_TRUE(In("Gone"));
}

TEST_F(AnimatorTest, PlayJumpsToAStateAtANormalisedTime)
{
    animator->Play("Open", 0, 1.0f);  // straight to its end, as a restored chest does
    EXPECT_TRUE(In("Open"));
    animator->Update(0);
    EXPECT_TRUE(In("Opened"));

    animator->Play("Idle");
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().normalizedTime, 0.0f);
    // 60 frames of 1/120 s make 0.5 s, half of Idle's length of 1. The tolerance allows for
    // rounding over 60 additions.
    Runtime::RunFrames(60, 1.0f / 120.0f);  // the frame loop updates it: a looping state keeps counting
    EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, UnknownNamesAndLayersAreLoggedAndIgnored)
{
    // Must exist before the calls below, whose messages it collects.
    LogCapture log;
    animator->SetBool("Walk", true);
    animator->Play("Fly");
    animator->Play("Open", 2);
    EXPECT_TRUE(In("Idle"));
    EXPECT_TRUE(log.Contains("no parameter 'Walk'"));
    EXPECT_TRUE(log.Contains("no state 'Fly'"));
    EXPECT_TRUE(log.Contains("no layer 2"));

    animator->controller = nullptr;  // without a controller there is no state
    EXPECT_EQ(animator->GetCurrentStateInfo().name, "");
    // Passes if it simply returns with no controller set.
    animator->Update(1);
}

}  // namespace
