// The crash swap (pose copy, bodies, the fling), the bone speed limit, the slow motion on real time and
// the reset back to the seated rider.
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "game/ragdoll/RagdollOnCrash.h"
#include "game/run/GameManager.h"
#include "tests/game/support/CarFixture.h"

namespace cartest
{
namespace
{

using namespace engine;
using game::GameState;

class RagdollOnCrashTest : public CarFixture
{
protected:
    void SetUp() override
    {
        CarFixture::SetUp();
        manager = Manager(GameState::Driving);
        carObject = GameObject::Create("Car");
        carObject->GetTransform().SetPosition(Vector3(0.0f, 50.0f, 0.0f));
        ragdoll = carObject->AddComponent<game::RagdollOnCrash>();

        rider = GameObject::Create("Rider", &carObject->GetTransform());
        rider->GetTransform().SetLocalPosition(Vector3(0.0f, 1.0f, 0.0f));
        GameObject* riderHead = GameObject::Create("Head", &rider->GetTransform());
        riderHead->GetTransform().SetLocalPosition(Vector3(0.0f, 0.5f, 0.0f));
        GameObject* riderHand = GameObject::Create("Hand", &rider->GetTransform());
        riderHand->GetTransform().SetLocalPosition(Vector3(0.3f, 0.0f, 0.0f));
        GameObject* secondHand =
            GameObject::Create("Hand", &riderHead->GetTransform());  // earlier in the walk
        secondHand->GetTransform().SetLocalPosition(Vector3(-0.3f, 0.0f, 0.0f));

        twin = GameObject::Create("Ragdoll", &carObject->GetTransform());
        twin->SetActive(false);
        for (const char* name : {"Head", "Hand"})
        {
            GameObject* bone = GameObject::Create(name, &twin->GetTransform());
            bone->AddComponent<SphereCollider>()->SetRadius(0.1f);
            auto* body = bone->AddComponent<RigidBody>();
            body->SetUseGravity(false);
            bones.push_back(body);
        }
        ragdoll->animatedCharacter = rider;
        ragdoll->ragdollCharacter = twin;
        camera = GameObject::Create("CrashCamera");
        camera->SetActive(false);
        ragdoll->ragdollCamera = camera;
    }

    game::GameManager* manager = nullptr;
    GameObject* carObject = nullptr;
    game::RagdollOnCrash* ragdoll = nullptr;
    GameObject* rider = nullptr;
    GameObject* twin = nullptr;
    GameObject* camera = nullptr;
    std::vector<RigidBody*> bones;
};

TEST_F(RagdollOnCrashTest, SwapCopiesThePoseByNameAndFlingsTheBonesAlongTheCar)
{
    carObject->GetTransform().SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));  // forward is +x
    ragdoll->ActivateRagdoll(12.0f, Vector3(0.0f, 0.0f, -1.0f));  // the crash direction plays no part

    EXPECT_FALSE(rider->ActiveSelf());
    EXPECT_TRUE(twin->ActiveSelf());
    EXPECT_EQ(twin->GetTransform().Parent(), nullptr);  // left the car, which sits at the root
    EXPECT_EQ(ragdoll->ragdollOriginalParent.Get(), &carObject->GetTransform());
    const Vector3 head = rider->GetTransform().Find("Head")->Position();
    EXPECT_LT(Vector3::Distance(bones[0]->GetTransform().Position(), head), 1e-4f);
    // Two rider bones named "Hand": the later one in the depth-first walk (the rider's own) wins.
    const Vector3 lateHand = rider->GetTransform().GetChild(1)->Position();
    EXPECT_LT(Vector3::Distance(bones[1]->GetTransform().Position(), lateHand), 1e-4f);
    EXPECT_EQ(bones[0]->Mass(), 1.0f);
    EXPECT_EQ(bones[0]->Drag(), 0.5f);
    EXPECT_EQ(bones[0]->AngularDrag(), 1.0f);
    EXPECT_EQ(bones[0]->GetCollisionDetectionMode(), CollisionDetectionMode::ContinuousDynamic);
    EXPECT_EQ(bones[0]->SolverIterations(), 15);
    EXPECT_FALSE(camera->ActiveSelf());  // only after the next physics step

    Step();  // the push waits for this step and lands in the next
    EXPECT_TRUE(camera->ActiveSelf());
    EXPECT_TRUE(log.Contains("RagdollOnCrash: Рагдолл активирован! Кости: 2"));
    Step();
    for (RigidBody* bone : bones)
    {
        // Car forward x 30 + up x 15, then cut to the 15 m/s limit with its direction kept.
        const Vector3 v = bone->Velocity();
        EXPECT_NEAR(v.x, 2.0f * v.y, 1e-3f);
        EXPECT_NEAR(v.z, 0.0f, 1e-3f);
        EXPECT_NEAR(v.Magnitude(), 15.0f, 1e-3f);
    }
}

TEST_F(RagdollOnCrashTest, BonesAreHeldToTheSpeedLimitForTwoSecondsOfGameTime)
{
    ragdoll->forwardForce = 0.0f;
    ragdoll->ActivateRagdoll();
    Step();
    bones[0]->SetVelocity(Vector3(0.0f, 0.0f, 40.0f));
    bones[1]->SetVelocity(Vector3(-24.0f, 32.0f, 0.0f));
    Step();
    EXPECT_NEAR(bones[0]->Velocity().Magnitude(), 15.0f, 1e-3f);
    EXPECT_NEAR(bones[1]->Velocity().Normalized().x, -0.6f, 1e-3f);  // direction kept
    EXPECT_NEAR(bones[1]->Velocity().Magnitude(), 15.0f, 1e-3f);

    // 2 s of game time pass at about 3.6 real seconds under the slow motion and its ease.
    Step(170);
    bones[0]->SetVelocity(Vector3(0.0f, 0.0f, 40.0f));
    Step();
    EXPECT_NEAR(bones[0]->Velocity().Magnitude(), 15.0f, 1e-3f);  // 3.4 real s: still held
    Step(20);
    bones[0]->SetVelocity(Vector3(0.0f, 0.0f, 40.0f));
    Step();
    EXPECT_GT(bones[0]->Velocity().Magnitude(), 39.0f);
}

TEST_F(RagdollOnCrashTest, SlowMotionRunsOnRealTimeAndFinishesThreeAndAHalfSecondsAfterTheSwap)
{
    ragdoll->ActivateRagdoll();
    Step();  // the swap's physics step; the slow motion starts at its end
    struct Sample
    {
        float realAfterSwap;
        float scale;
        float step;
        GameState state;
    };
    std::vector<Sample> samples;
    for (int frame = 1; frame <= 200; ++frame)
    {
        Step();
        samples.push_back({frame * kStep, Time::TimeScale(), Time::PhysicsStep(), manager->CurrentState()});
    }
    for (const Sample& s : samples)
    {
        EXPECT_FLOAT_EQ(s.step, s.scale * 0.02f) << s.realAfterSwap;
        if (s.realAfterSwap < 1.99f)
        {
            EXPECT_FLOAT_EQ(s.scale, 0.3f) << s.realAfterSwap;
        }
        if (s.realAfterSwap > 2.235f && s.realAfterSwap < 2.265f)
        {
            EXPECT_NEAR(s.scale, 0.65f, 0.03f) << s.realAfterSwap;  // the ease, from 0.3, a quarter second in
        }
        if (s.realAfterSwap > 2.53f)
        {
            EXPECT_FLOAT_EQ(s.scale, 1.0f) << s.realAfterSwap;
        }
        if (s.realAfterSwap < 3.45f)
        {
            EXPECT_EQ(s.state, GameState::Driving) << s.realAfterSwap;
        }
        if (s.realAfterSwap > 3.55f)
        {
            EXPECT_EQ(s.state, GameState::Finish) << s.realAfterSwap;
        }
    }
    EXPECT_TRUE(ragdoll->activated);  // until a reset
}

TEST_F(RagdollOnCrashTest, TheEaseStartsFromTheScaleInForceNotFromTheSlowMotionScale)
{
    ragdoll->ActivateRagdoll();
    Step(100);
    Time::SetTimeScale(0.1f);  // another slow-down wrote the scale meanwhile
    Step(2);
    EXPECT_LT(Time::TimeScale(), 0.3f);
    Step(30);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);  // forced back to normal at the end
}

TEST_F(RagdollOnCrashTest, WithoutFinishOnCrashTimeComesBackAndTheRunGoesOn)
{
    ragdoll->finishOnCrash = false;
    ragdoll->ActivateRagdoll();
    Step(300);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(Time::PhysicsStep(), 0.02f);
    EXPECT_EQ(manager->CurrentState(), GameState::Driving);
}

TEST_F(RagdollOnCrashTest, ResetDuringTheSlowMotionSeatsTheRiderAndCancelsTheFinish)
{
    ragdoll->ActivateRagdoll();
    Step(50);
    ASSERT_EQ(Time::TimeScale(), 0.3f);
    const Vector3 localBeforeReset = twin->GetTransform().LocalPosition();
    ragdoll->ResetRagdoll();
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(Time::PhysicsStep(), 0.02f);
    EXPECT_FALSE(ragdoll->activated);
    EXPECT_TRUE(rider->ActiveSelf());
    EXPECT_FALSE(twin->ActiveSelf());
    EXPECT_FALSE(camera->ActiveSelf());
    EXPECT_EQ(twin->GetTransform().Parent(), &carObject->GetTransform());
    EXPECT_EQ(twin->GetTransform().LocalPosition(), localBeforeReset);  // local values kept
    Step(300);
    EXPECT_EQ(manager->CurrentState(), GameState::Driving);

    ragdoll->ActivateRagdoll();  // a new crash after the reset is handled again
    EXPECT_TRUE(twin->ActiveSelf());
}

TEST_F(RagdollOnCrashTest, ACrashAfterTheRunAlreadyFinishedDoesNotOverwriteItsPayout)
{
    ragdoll->ActivateRagdoll();
    Step(20);
    manager->Finish(7, 40);  // the stop route finished first
    Step(250);
    EXPECT_EQ(manager->LastFinishCoins(), 7);
    EXPECT_EQ(manager->LastFinishAirBonus(), 40);
    EXPECT_FALSE(log.Contains("RagdollOnCrash: Краш → Финиш"));
}

}  // namespace
}  // namespace cartest
