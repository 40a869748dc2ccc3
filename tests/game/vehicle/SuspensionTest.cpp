#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "game/upgrades/UpgradeManager.h"
#include "game/vehicle/DunvelSuspension.h"
#include "game/vehicle/SkidMarks.h"
#include "tests/game/support/CarFixture.h"

namespace cartest
{
namespace
{

using engine::GameObject;
using engine::RigidBody;
using engine::Vector3;
using game::DunvelSuspension;
using game::WheelRadiusLevel;

constexpr int kCarLayer = 9;  // left out of every ground mask

class SuspensionTest : public CarFixture
{
protected:
    struct Rig
    {
        RigidBody* body = nullptr;
        DunvelSuspension* suspension = nullptr;
        engine::Transform* wheel = nullptr;
    };

    // A 100 kg body without gravity with its origin at `height`, and one spring under its centre: the mount
    // starts 0.3 m up and the wheel 0.5 m below the mount, so the set-up gives a rest length of 0.5 m with
    // the mount at the body's origin.
    static Rig MakeRig(float height, float wheelColliderRadius = 0.5f)
    {
        GameObject* car = GameObject::Create("Car");
        car->SetLayer(kCarLayer);
        car->GetTransform().SetPosition(Vector3(0.0f, height, 0.0f));
        car->AddComponent<engine::BoxCollider>()->SetSize(Vector3(1.0f, 0.2f, 2.0f));
        auto* body = car->AddComponent<RigidBody>();
        body->SetMass(100.0f);
        body->SetUseGravity(false);
        body->SetAngularDrag(0.0f);

        GameObject* mount = GameObject::Create("Mount", &car->GetTransform());
        mount->GetTransform().SetLocalPosition(Vector3(0.0f, 0.3f, 0.0f));
        GameObject* wheel = GameObject::Create("Wheel", &mount->GetTransform());
        wheel->SetLayer(kCarLayer);
        wheel->GetTransform().SetLocalPosition(Vector3(0.0f, -0.5f, 0.0f));
        wheel->AddComponent<engine::SphereCollider>()->SetRadius(wheelColliderRadius);

        auto* suspension = mount->AddComponent<DunvelSuspension>();
        suspension->wheel = &wheel->GetTransform();
        suspension->carRigidBody = body;
        suspension->groundLayer = 1 << kGroundLayer;
        return {body, suspension, &wheel->GetTransform()};
    }
};

TEST_F(SuspensionTest, SpringAndDamperPushAtTheMount)
{
    // 100 kg, one 0.02 s step: a force F changes the vertical speed by F / 5000.
    struct Case
    {
        float height;  // mount height; the 0.5 m sphere touches the ground at a centre travel of height - 0.5
        float upSpeed;    // body speed before the step (m/s)
        float afterStep;  // vertical speed after it (m/s)
    } cases[] = {
        {0.9f, 0.0f, 0.8f},   // compressed by 0.1: 4000 N
        {0.9f, 1.0f, 1.4f},   // the same moving up at 1 m/s: 4000 - 2000 N
        {0.9f, -1.0f, 0.2f},  // moving down: 4000 + 2000 N
        {0.9f, 3.0f, 2.6f},   // moving up fast, the spring pulls: 4000 - 6000 N
        {0.95f, 0.0f, 0.4f},  // compressed by 0.05: 2000 N
        {3.0f, 0.0f, 0.0f},   // out of reach: no force
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "height " << c.height << ", speed " << c.upSpeed);
        TearDown();
        SetUp();
        Ground();
        Rig rig = MakeRig(c.height);
        rig.body->SetVelocity(Vector3(0.0f, c.upSpeed, 0.0f));
        Step();  // the set-up, then one probe and one simulation step

        EXPECT_NEAR(rig.suspension->suspensionRestDist, 0.5f, 1e-5f);
        EXPECT_NEAR(rig.body->Velocity().y, c.afterStep, 1e-3f);
        EXPECT_NEAR(rig.body->AngularVelocity().Magnitude(), 0.0f, 1e-4f);
        const bool touching = c.height < 1.0f;
        EXPECT_EQ(rig.suspension->rayDidHit, touching);
        if (touching)
        {
            // The wheel sits at the sphere's centre, not at the ground point.
            EXPECT_NEAR(rig.suspension->hit.distance, c.height - 0.5f, 1e-4f);
            EXPECT_NEAR(rig.wheel->LocalPosition().y, -(c.height - 0.5f), 1e-4f);
        }
    }
}

TEST_F(SuspensionTest, AirborneWheelEasesBackToItsRestPlace)
{
    Rig rig = MakeRig(5.0f);
    Step();
    EXPECT_NEAR(rig.wheel->LocalPosition().y, -0.5f, 1e-5f);
    rig.wheel->SetLocalPosition(Vector3(0.0f, -1.5f, 0.0f));  // 1 m below its rest place
    Step();
    EXPECT_NEAR(rig.wheel->LocalPosition().y, -1.4f, 1e-5f);
    Step();
    EXPECT_NEAR(rig.wheel->LocalPosition().y, -1.31f, 1e-5f);
}

TEST_F(SuspensionTest, WheelPhysicsIsGoneBeforeTheFirstSimulationStep)
{
    // A wheel as authored: its own falling body, tied to the car by a locked joint. Had any of it lived
    // through the first step, the wheel's weight would have pulled the car down.
    Rig rig = MakeRig(5.0f, 0.42f);
    GameObject& wheel = rig.wheel->GetGameObject();
    auto* wheelBody = wheel.AddComponent<RigidBody>();
    wheelBody->SetMass(20.0f);
    auto* joint = wheel.AddComponent<engine::ConfigurableJoint>();
    joint->connectedBody = rig.body;
    joint->xMotion = joint->yMotion = joint->zMotion = engine::ConfigurableJointMotion::Locked;
    engine::Ref<engine::ConfigurableJoint> jointRef = joint;

    Step();

    EXPECT_FALSE(jointRef);
    EXPECT_EQ(wheel.GetComponent<engine::SphereCollider>(), nullptr);
    EXPECT_EQ(wheel.GetComponent<RigidBody>(), nullptr);
    EXPECT_EQ(rig.body->Velocity(), Vector3::Zero());
    EXPECT_TRUE(engine::Physics::OverlapSphere(rig.wheel->Position(), 0.3f).empty());
    EXPECT_FLOAT_EQ(rig.suspension->wheelRadius, 0.42f);  // taken before the collider went
    EXPECT_FLOAT_EQ(rig.suspension->baseWheelRadius, 0.42f);
}

TEST_F(SuspensionTest, RadiusByCarLevelTakesTheLastReachedEntryInListOrder)
{
    struct Case
    {
        std::vector<WheelRadiusLevel> levels;
        int carLevel;
        float radius;
    } cases[] = {
        {{{1, 0.5f}, {10, 0.6f}, {20, 0.7f}}, 15, 0.6f},
        {{{1, 0.5f}, {10, 0.6f}, {20, 0.7f}}, 25, 0.7f},
        {{{10, 0.6f}, {1, 0.5f}}, 15, 0.5f},   // unsorted: the later, lower entry wins
        {{{10, 0.6f}, {20, 0.7f}}, 5, 0.42f},  // none reached: the collider's radius
        {{}, 30, 0.42f},                       // empty table: the collider's radius
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "car level " << c.carLevel);
        TearDown();
        SetUp();
        Upgrades(c.carLevel);
        Rig rig = MakeRig(5.0f, 0.42f);
        rig.suspension->wheelRadiusLevels = c.levels;
        Step();
        EXPECT_FLOAT_EQ(rig.suspension->wheelRadius, c.radius);
    }
    EXPECT_TRUE(log.Contains("DunvelSuspension [Mount]: CarLevel=15, wheelRadius=0.5"));
}

TEST_F(SuspensionTest, RadiusWaitsForTheUpgradeManagerThenFollowsTheCarLevel)
{
    Rig rig = MakeRig(5.0f, 0.42f);
    rig.suspension->wheelRadiusLevels = {{1, 0.5f}, {10, 0.6f}};
    Step(3);
    EXPECT_FLOAT_EQ(rig.suspension->wheelRadius, 0.42f);  // runs on the base radius meanwhile
    EXPECT_FALSE(rig.suspension->subscribedToUpgrade);

    game::UpgradeManager* upgrades = Upgrades(3);
    const size_t listenersBefore = upgrades->OnCarLevelChanged.Count();
    Step();
    EXPECT_FLOAT_EQ(rig.suspension->wheelRadius, 0.5f);
    EXPECT_TRUE(rig.suspension->subscribedToUpgrade);
    EXPECT_TRUE(log.Contains("DunvelSuspension [Mount]: UpgradeManager найден, радиус применён"));

    upgrades->SetCarLevel(12);
    EXPECT_FLOAT_EQ(rig.suspension->wheelRadius, 0.6f);
    upgrades->SetCarLevel(4);
    EXPECT_FLOAT_EQ(rig.suspension->wheelRadius, 0.5f);

    EXPECT_EQ(upgrades->OnCarLevelChanged.Count(), listenersBefore + 1);
    engine::Object::Destroy(rig.suspension);
    EXPECT_EQ(upgrades->OnCarLevelChanged.Count(), listenersBefore);
}

TEST_F(SuspensionTest, SkidMarksDrawOnlyWhenSlidingFasterThanTheThreshold)
{
    TestCar* car = Car();
    car->SetEnabled(false);  // the test sets the car's ground state itself
    Step();

    // wheel (sphere collider) / holder / skid mark, as on the car: the mark reads its grandparent.
    auto makeSkid = [&](bool withCollider)
    {
        GameObject* wheel = GameObject::Create("Wheel", &car->GetTransform());
        wheel->SetLayer(kCarLayer);
        if (withCollider)
            wheel->AddComponent<engine::SphereCollider>()->SetRadius(0.4f);
        GameObject* holder = GameObject::Create("Holder", &wheel->GetTransform());
        GameObject* object = GameObject::Create("Skid", &holder->GetTransform());
        object->SetActive(false);  // fields first, as a scene load does
        object->AddComponent<engine::TrailRenderer>();
        object->AddComponent<engine::ParticleSystem>();
        auto* skid = object->AddComponent<game::SkidMarks>();
        skid->carController = car;
        object->SetActive(true);
        return skid;
    };
    game::SkidMarks* skid = makeSkid(true);
    game::SkidMarks* bare = makeSkid(false);
    EXPECT_NEAR(skid->GetTransform().LocalPosition().y, 0.03f - 0.4f, 1e-6f);
    EXPECT_NEAR(bare->GetTransform().LocalPosition().y, 0.03f, 1e-6f);
    EXPECT_FLOAT_EQ(skid->skidMark->startWidth, car->skidWidth);
    EXPECT_FALSE(skid->skidMark->emitting);

    struct Case
    {
        bool grounded;
        float sideways;
        bool skids;
    } cases[] = {
        {true, car->SkidEnable, false},  // exactly the threshold: no mark
        {true, car->SkidEnable + 0.05f, true},   {true, -(car->SkidEnable + 0.05f), true},
        {false, car->SkidEnable + 10.0f, false}, {true, 0.0f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "grounded " << c.grounded << ", sideways " << c.sideways);
        car->grounded = c.grounded;
        car->carVelocity = Vector3(c.sideways, 0.0f, 10.0f);
        Step();
        EXPECT_EQ(skid->skidMark->emitting, c.skids);
        EXPECT_EQ(skid->smoke->IsPlaying(), c.skids);
    }

    skid->SetEnabled(false);
    EXPECT_FALSE(skid->skidMark->Enabled());
    skid->SetEnabled(true);
    EXPECT_TRUE(skid->skidMark->Enabled());
}

}  // namespace
}  // namespace cartest
