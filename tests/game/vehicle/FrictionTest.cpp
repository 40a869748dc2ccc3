// Side friction on the ground: it cancels the sideways speed at most, at its point on the car, and holds
// the car against gravity's pull across a banked road.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "tests/game/support/CarFixture.h"

namespace cartest
{
namespace
{

using namespace engine;

class FrictionTest : public CarFixture
{
protected:
    void SetUp() override
    {
        CarFixture::SetUp();
        Ground();
        car = Car();
        car->crashDetectionEnabled = false;
        car->frictionCurve = AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    }
    // The drag the ground step leaves on a speed v + dv.
    static float Dragged(float v, float dv)
    {
        return (v + dv) / (1.0f + (std::fabs(v) < 1.0f ? 5.0f : 0.1f) * kStep);
    }
    TestCar* car = nullptr;
};

TEST_F(FrictionTest, GripCancelsTheSidewaysSpeedInOneStepAndNeverOvershoots)
{
    struct Case
    {
        float vx;
        float mass;
        float after;  // sideways speed before the drag
    } cases[] = {
        // 70 x 1 x 50 = 3500 N: 0.7 m/s per 0.02 s step on 100 kg.
        {5.0f, 100.0f, 4.3f},
        {-5.0f, 100.0f, -4.3f},
        {0.7f, 100.0f, 0.0f},
        {0.5f, 100.0f, 0.0f},
        {-0.5f, 100.0f, 0.0f},
        {0.01f, 100.0f, 0.0f},
        {0.0f, 100.0f, 0.0f},
        // The same force on 400 kg takes 0.175 m/s; the cap grows with the mass.
        {1.0f, 400.0f, 0.825f},
        {0.1f, 400.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.vx << " m/s, " << c.mass << " kg");
        car->rb->SetMass(c.mass);
        car->rb->SetPosition(Vector3(0.0f, 0.5f, 0.0f));
        car->rb->SetVelocity(Vector3(c.vx, 0.0f, 0.0f));
        Step();
        EXPECT_FLOAT_EQ(car->fricValue, 70.0f);
        const float vx = car->rb->Velocity().x;
        EXPECT_NEAR(vx, Dragged(c.vx, c.after - c.vx), 1e-5f);
        EXPECT_GE(vx * c.vx, 0.0f);  // never pushed to the other side
    }
}

TEST_F(FrictionTest, StrengthFollowsTheCurveBySpeed)
{
    car->frictionCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    // |v| = 50 with the forward speed: curve 0.5, 35 x 50 = 1750 N, 0.35 m/s per step.
    car->rb->SetVelocity(Vector3(30.0f, 0.0f, 40.0f));
    Step();
    EXPECT_FLOAT_EQ(car->fricValue, 35.0f);
    EXPECT_NEAR(car->rb->Velocity().x, Dragged(30.0f, -0.35f), 1e-4f);
}

TEST_F(FrictionTest, ActsAtItsPointOnTheCar)
{
    GameObject* point = GameObject::Create("FrictionPoint", &car->GetTransform());
    point->GetTransform().SetLocalPosition(Vector3(0.0f, 0.0f, 1.0f));  // 1 m ahead of the centre of mass
    car->fricAt = &point->GetTransform();
    car->rb->SetVelocity(Vector3(5.0f, 0.0f, 0.0f));
    Step();
    // (0, 0, 1) x (-3500, 0, 0) = (0, -3500, 0) N m for one step.
    EXPECT_NEAR(car->rb->AngularVelocity().y, -3500.0f * kStep / car->rb->InertiaTensor().y, 1e-3f);
    EXPECT_NEAR(car->rb->Velocity().x, Dragged(5.0f, -0.7f), 1e-5f);
}

TEST_F(FrictionTest, CancelsGravitysPullAcrossABank)
{
    // The car rolled by 20 degrees over a road banked the same way; no slide, so only the gravity term.
    const Quaternion bank = Quaternion::Euler(0.0f, 0.0f, 20.0f);
    GameObject* road = GameObject::Create("BankedRoad");
    road->SetLayer(kGroundLayer);
    road->GetTransform().SetPosition(Vector3(0.0f, 100.0f, 0.0f) + bank * Vector3(0.0f, -1.0f, 0.0f));
    road->GetTransform().SetRotation(bank);
    road->AddComponent<BoxCollider>()->SetSize(Vector3(40.0f, 1.0f, 40.0f));
    car->rb->SetPosition(Vector3(0.0f, 100.0f, 0.0f));
    car->rb->SetRotation(bank);
    car->rb->SetVelocity(Vector3::Zero());
    car->frictionCurve = AnimationCurve();  // no grip: the curve evaluates to 0
    car->VehicleGravity = -30.0f;

    Step();
    ASSERT_TRUE(car->grounded);
    const Vector3 right = car->GetTransform().Right();
    // -(up x -30 x 100) along right: 3000 sin 20 N up the bank, 0.2052 m/s in the step, then drag 5.
    const Vector3 expected =
        right * (30.0f * Vector3::Dot(Vector3::Up(), right) * kStep / (1.0f + 5.0f * kStep));
    EXPECT_NEAR(Vector3::Distance(car->rb->Velocity(), expected), 0.0f, 1e-5f);
    EXPECT_GT(Vector3::Dot(car->rb->Velocity(), Vector3::Up()), 0.0f);  // up the bank, against the pull
}

}  // namespace
}  // namespace cartest
