// The two crash rules (speed lost in one step, impact impulse), what a crash does to the car, and the
// crash route that turns it into the end of the run.
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/ragdoll/RagdollOnCrash.h"
#include "game/run/GameManager.h"
#include "game/upgrades/UpgradeManager.h"
#include "tests/game/support/CarFixture.h"

namespace cartest
{
namespace
{

using namespace engine;
using game::GameState;

struct CrashEvent
{
    float force;
    Vector3 direction;
};

class CrashTest : public CarFixture
{
protected:
    // A car over the ground that keeps its velocity exactly (no manager, so no drive and no brake).
    TestCar* ListenedCar()
    {
        Ground();
        TestCar* car = Car();
        car->onCrash.AddListener(
            [this](float force, Vector3 direction) {
                crashes.push_back({force, direction});
            });
        return car;
    }
    // One step at `before`, then one at `after`.
    static void Drive(TestCar& car, float before, float after)
    {
        car.rb->SetVelocity(Vector3(0.0f, 0.0f, before));
        Step();
        car.rb->SetVelocity(Vector3(0.0f, 0.0f, after));
        Step();
    }
    static Collision Impact(float impulse, bool withContact)
    {
        Collision collision;
        collision.impulse = Vector3(0.0f, 0.0f, -impulse);
        if (withContact)
        {
            ContactPoint contact;
            contact.normal = Vector3(0.0f, 1.0f, 0.0f);
            collision.contacts.push_back(contact);
        }
        return collision;
    }

    std::vector<CrashEvent> crashes;
};

TEST_F(CrashTest, LosingSixtyPercentOfTwentyOrMoreInOneStepCrashes)
{
    struct Case
    {
        float before;
        float after;
        bool crash;
    } cases[] = {
        {25.0f, 9.0f, true},                          // 64 % lost
        {25.0f, 10.0f, true},                         // exactly 60 %
        {25.0f, 11.0f, false},                        // 56 %
        {20.0f, 0.0f, true},   {19.9f, 0.0f, false},  // too slow before
        {0.0f, 30.0f, false},  // from rest nothing can crash until a step ended at 20 m/s
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.before << " -> " << c.after);
        SetUp();
        crashes.clear();
        TestCar* car = ListenedCar();
        Drive(*car, c.before, c.after);
        ASSERT_EQ(crashes.size(), c.crash ? 1u : 0u);
        EXPECT_EQ(car->HasCrashed(), c.crash);
        EXPECT_EQ(car->rb->IsKinematic(), c.crash);
        EXPECT_EQ(log.Count(LogLevel::Info) > 0 && log.Contains("crashed"), c.crash);
        if (c.crash)
        {
            EXPECT_NEAR(crashes[0].force, c.before - c.after, 1e-4f);
            EXPECT_EQ(car->LastCrashForce, crashes[0].force);
            // Away from the motion; a car that stopped dead has no direction.
            const Vector3 direction = c.after > 0.0f ? Vector3(0.0f, 0.0f, -1.0f) : Vector3::Zero();
            EXPECT_EQ(crashes[0].direction, direction);
            EXPECT_EQ(car->LastCrashDirection, direction);
        }
        else
            EXPECT_NEAR(car->lastFrameSpeed, c.after, 1e-4f);
        log.Clear();
    }
}

TEST_F(CrashTest, AnImpactCrashesFromTenNewtonSecondsAfterAStepAtTwenty)
{
    struct Case
    {
        float impulse;
        float lastSpeed;
        bool withContact;
        bool crash;
        Vector3 direction;
    } cases[] = {
        {10.0f, 20.0f, true, true, {0.0f, 1.0f, 0.0f}},    // the first contact's normal
        {50.0f, 25.0f, false, true, {0.0f, 0.0f, -1.0f}},  // no contact points: away from the motion
        {9.99f, 25.0f, true, false, {}},
        {100.0f, 19.99f, true, false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.impulse << " at " << c.lastSpeed);
        SetUp();
        crashes.clear();
        TestCar* car = ListenedCar();
        car->rb->SetVelocity(Vector3(0.0f, 0.0f, 12.0f));
        car->lastFrameSpeed = c.lastSpeed;
        car->OnCollisionEnter(Impact(c.impulse, c.withContact));
        ASSERT_EQ(crashes.size(), c.crash ? 1u : 0u);
        if (c.crash)
        {
            EXPECT_FLOAT_EQ(crashes[0].force, c.impulse);
            EXPECT_EQ(crashes[0].direction, c.direction);
            EXPECT_TRUE(car->rb->IsKinematic());
            // Raised once per crash: a second contact changes nothing.
            car->OnCollisionEnter(Impact(100.0f, true));
            EXPECT_EQ(crashes.size(), 1u);
        }
    }
}

TEST_F(CrashTest, ChecksAreSkippedEntirelyWhileOffCrashedOrImmune)
{
    struct Case
    {
        const char* what;
        int carLevel;  // 0: no upgrade manager
        int immuneFrom;
        bool enabled;
        bool skipped;
    } cases[] = {
        {"immune", 5, 5, true, true},
        {"one level short of immunity", 4, 5, true, false},
        {"immunity unused", 50, 0, true, false},
        {"no upgrade manager", 0, 1, true, false},
        {"detection off", 1, 0, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SetUp();
        crashes.clear();
        if (c.carLevel > 0)
            Upgrades(c.carLevel);
        TestCar* car = ListenedCar();
        car->crashImmuneCarLevel = c.immuneFrom;
        car->crashDetectionEnabled = c.enabled;
        car->rb->SetVelocity(Vector3(0.0f, 0.0f, 30.0f));
        Step();
        // Skipped means not even the speed of the step is remembered.
        EXPECT_EQ(car->lastFrameSpeed, c.skipped ? 0.0f : 30.0f);
        car->lastFrameSpeed = 30.0f;
        car->OnCollisionEnter(Impact(1000.0f, true));
        EXPECT_EQ(crashes.size(), c.skipped ? 0u : 1u);
    }
}

TEST_F(CrashTest, AHeldCarNeverCrashesWhateverItsPlacementReportsAsSpeed)
{
    TestCar* car = ListenedCar();
    car->rb->SetIsKinematic(true);
    // A held car moved in one step reads as fast (the physics derives its speed from the move), then
    // stands: the loss of a driven car, which must not count.
    Transform& pose = car->GetTransform();
    pose.SetPosition(pose.Position() + Vector3(0.0f, 0.0f, 0.45f));
    Step();
    Step();
    car->lastFrameSpeed = 30.0f;
    car->OnCollisionEnter(Impact(1000.0f, true));
    Step();
    EXPECT_TRUE(crashes.empty());
    EXPECT_FALSE(car->HasCrashed());
    // Let go, the first step judges from rest, not from the held speed.
    EXPECT_EQ(car->lastFrameSpeed, 0.0f);
    car->rb->SetIsKinematic(false);
    Drive(*car, 25.0f, 0.0f);
    EXPECT_EQ(crashes.size(), 1u);
}

TEST_F(CrashTest, HittingAWallCrashesOnceAndTheResetClearsIt)
{
    TestCar* car = ListenedCar();
    GameObject* wall = GameObject::Create("Wall");
    wall->GetTransform().SetPosition(Vector3(0.0f, 0.5f, 3.0f));
    wall->AddComponent<BoxCollider>()->SetSize(Vector3(10.0f, 3.0f, 1.0f));
    car->rb->SetVelocity(Vector3(0.0f, 0.0f, 25.0f));
    Step(10);
    ASSERT_EQ(crashes.size(), 1u);
    EXPECT_TRUE(car->rb->IsKinematic());
    EXPECT_GT(crashes[0].force, 10.0f);

    car->ResetCrash();
    EXPECT_FALSE(car->HasCrashed());
    EXPECT_EQ(car->LastCrashForce, 0.0f);
    EXPECT_EQ(car->LastCrashDirection, Vector3::Zero());
    EXPECT_EQ(car->lastFrameSpeed, 0.0f);
}

TEST_F(CrashTest, TheResetPutsEveryPartOfTheCarBackAsBuilt)
{
    // Parts exist before the controller, as in a template.
    GameObject* object = GameObject::Create("Car");
    object->AddComponent<RigidBody>()->SetUseGravity(false);
    GameObject* mount = GameObject::Create("Suspension", &object->GetTransform());
    mount->GetTransform().SetLocalPosition(Vector3(0.8f, 0.0f, 1.2f));
    GameObject* wheel = GameObject::Create("Wheel", &mount->GetTransform());
    wheel->GetTransform().SetLocalPosition(Vector3(0.0f, -0.4f, 0.0f));
    GameObject* mesh = GameObject::Create("WheelMesh", &wheel->GetTransform());
    GameObject* rider = GameObject::Create("RiderRagdoll", &object->GetTransform());
    rider->GetTransform().SetLocalPosition(Vector3(0.0f, 1.0f, 0.0f));
    auto* car = object->AddComponent<TestCar>();

    // What a crash leaves: a wheel pushed off its mount, a bent and squashed mesh, a thrown rider.
    wheel->GetTransform().SetLocalPosition(Vector3(0.3f, -1.5f, 0.2f));
    mesh->GetTransform().SetLocalRotation(Quaternion::Euler(40.0f, 0.0f, 25.0f));
    mesh->GetTransform().SetLocalScale(Vector3(1.0f, 0.2f, 1.0f));
    rider->GetTransform().SetParent(nullptr, true);
    rider->GetTransform().SetPosition(Vector3(5.0f, 0.0f, 30.0f));
    GameObject* passenger = GameObject::Create("Passenger", &object->GetTransform());
    passenger->GetTransform().SetLocalPosition(Vector3(0.0f, 2.0f, 0.0f));

    car->ResetCrash();
    EXPECT_EQ(mount->GetTransform().LocalPosition(), Vector3(0.8f, 0.0f, 1.2f));
    EXPECT_EQ(wheel->GetTransform().LocalPosition(), Vector3(0.0f, -0.4f, 0.0f));
    EXPECT_EQ(mesh->GetTransform().LocalRotation(), Quaternion::Identity());
    EXPECT_EQ(mesh->GetTransform().LocalScale(), Vector3::One());
    // Outside the car the thrown rider is its own reset's business; seated since, the passenger stays.
    EXPECT_EQ(rider->GetTransform().Position(), Vector3(5.0f, 0.0f, 30.0f));
    EXPECT_EQ(passenger->GetTransform().LocalPosition(), Vector3(0.0f, 2.0f, 0.0f));

    // Back in the car (the rider's reset re-seats it), the next reset restores it too.
    rider->GetTransform().SetParent(&object->GetTransform(), false);
    car->ResetCrash();
    EXPECT_EQ(rider->GetTransform().LocalPosition(), Vector3(0.0f, 1.0f, 0.0f));
}

class CrashRouteTest : public CrashTest
{
protected:
    void SetUp() override
    {
        CrashTest::SetUp();
        manager = Manager(GameState::Driving);
        car = ListenedCar();
        ragdoll = car->GetGameObject().AddComponent<game::RagdollOnCrash>();
        ragdoll->car = car;
        car->onCrash.AddListener([this](float force, Vector3 direction)
                                 { ragdoll->ActivateRagdoll(force, direction); });
    }

    game::GameManager* manager = nullptr;
    TestCar* car = nullptr;
    game::RagdollOnCrash* ragdoll = nullptr;
};

// This car has no rider pair (a bad skin): the crash still slows time and pays.
TEST_F(CrashRouteTest, WithoutARiderPairTheCrashStillFinishesWithTheAirtimeEarned)
{
    car->TotalAirtimeMoneyBonus = 3.4f;
    car->AirTime = 0.5f;
    car->lastFrameSpeed = 25.0f;
    car->OnCollisionEnter(Impact(50.0f, true));
    car->OnCollisionEnter(Impact(50.0f, true));
    ragdoll->ActivateRagdoll(1.0f, Vector3::Zero());  // a second crash entry is ignored
    EXPECT_TRUE(log.Contains("RagdollOnCrash: animatedCharacter или ragdollCharacter не назначен!"));
    EXPECT_EQ(Time::TimeScale(), 0.3f);
    Step(170);  // 3.4 real seconds
    EXPECT_EQ(manager->CurrentState(), GameState::Driving);
    Step(10);
    EXPECT_EQ(manager->CurrentState(), GameState::Finish);
    EXPECT_EQ(manager->LastFinishAirBonus(), 30);
    EXPECT_EQ(manager->LastFinishCoins(), 0);  // no distance tracker: 0 m
    EXPECT_EQ(car->TotalAirtimeMoneyBonus, 0.0f);
    EXPECT_EQ(car->AirTime, 0.0f);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_TRUE(log.Contains("RagdollOnCrash: Краш → Финиш (distance=0, airBonus=30)"));
}

TEST_F(CrashRouteTest, AResetBeforeTheFinishPaysNothingAndRestoresTime)
{
    car->lastFrameSpeed = 25.0f;
    car->OnCollisionEnter(Impact(50.0f, true));
    Time::SetTimeScale(0.3f);
    Time::SetPhysicsStep(0.006f);
    Step(10);
    ragdoll->ResetRagdoll();
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(Time::PhysicsStep(), 0.02f);
    EXPECT_FALSE(car->HasCrashed());
    EXPECT_FALSE(ragdoll->activated);
    Step(100);
    EXPECT_EQ(manager->CurrentState(), GameState::Driving);
    EXPECT_TRUE(log.Contains("RagdollOnCrash: Сброшен"));
}

}  // namespace
}  // namespace cartest
