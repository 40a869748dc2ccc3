// Steering on the ground: the turn value, its sign when rolling backwards, and the wheel meshes that spin
// and steer every frame.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/RigidBody.h"
#include "tests/game/support/CarFixture.h"

namespace cartest
{
namespace
{

using namespace engine;

class SteerTest : public CarFixture
{
protected:
    void SetUp() override
    {
        CarFixture::SetUp();
        Ground();
        car = Car();
        car->crashDetectionEnabled = false;
        car->turnCurve = AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    }
    // Yaw rate after one grounded step from rest at a velocity, with the joystick at (accel, steer).
    float YawRateAfterStep(const Vector3& velocity, float accel, float steer)
    {
        car->rb->SetPosition(Vector3(0.0f, 0.5f, 0.0f));
        car->rb->SetRotation(Quaternion::Identity());
        car->rb->SetAngularVelocity(Vector3::Zero());
        car->rb->SetVelocity(velocity);
        car->ProvideInputs(accel, steer, 0.0f);
        Step();
        return car->rb->AngularVelocity().y;
    }
    TestCar* car = nullptr;
};

TEST_F(SteerTest, RollingBackwardsReversesTheTurnUnlessTheJoystickPushesForward)
{
    struct Case
    {
        const char* what;
        float vz;
        float accel;
        float steer;
        float sign;  // the turn value's factor in the torque about the car's up axis
    } cases[] = {
        {"forward", 10.0f, 0.0f, 1.0f, 1.0f},
        {"forward, steering left", 10.0f, 0.0f, -1.0f, 1.0f},
        {"backwards", -10.0f, 0.0f, 1.0f, -1.0f},
        {"backwards, steering left", -10.0f, 0.0f, -1.0f, -1.0f},
        {"backwards, joystick pushed forward", -10.0f, 0.5f, 1.0f, 1.0f},
        {"backwards, joystick at exactly 0.1", -10.0f, 0.1f, 1.0f, -1.0f},
        {"backwards, joystick pulled back", -10.0f, -1.0f, 1.0f, -1.0f},
        {"creeping forward at exactly 0.1", 0.1f, 0.0f, 1.0f, 0.0f},
        {"creeping backwards at exactly 0.1", -0.1f, 0.0f, 1.0f, 0.0f},
        {"just above 0.1", 0.11f, 0.0f, 1.0f, 1.0f},
        {"standing, joystick at exactly 0.1", 0.0f, 0.1f, 1.0f, 0.0f},
        {"standing, joystick pushed forward", 0.0f, 0.2f, 1.0f, 1.0f},
        {"standing, joystick pulled back", 0.0f, -1.0f, 1.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const float rate = YawRateAfterStep(Vector3(0.0f, 0.0f, c.vz), c.accel, c.steer);
        // 100 x steer x 0.02 x 1000 x 1 = 2000 N m for one 0.02 s step.
        EXPECT_FLOAT_EQ(car->turnValue, 2000.0f * c.steer);
        EXPECT_NEAR(rate, c.sign * 2000.0f * c.steer * kStep / car->rb->InertiaTensor().y, 1e-4f);
    }
}

TEST_F(SteerTest, TurnValueFollowsTheCurveBySpeedAndTheStepLength)
{
    car->turnCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    struct Case
    {
        Vector3 velocity;
        float step;
        float turnValue;
    } cases[] = {
        {{40.0f, 0.0f, 30.0f}, 0.02f, 1000.0f},  // |v| = 50 (sideways counts): curve 0.5
        {{0.0f, 0.0f, 100.0f}, 0.02f, 2000.0f},
        {{0.0f, 0.0f, 250.0f}, 0.02f, 2000.0f},  // clamped at the last key
        {{0.0f, 0.0f, 50.0f}, 0.01f, 500.0f},    // a shorter step (slow motion) turns less per step
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.velocity.z);
        Time::SetPhysicsStep(c.step);
        car->rb->SetVelocity(c.velocity);
        car->ProvideInputs(0.0f, 1.0f, 0.0f);
        Runtime::Frame(c.step);
        EXPECT_NEAR(car->turnValue, c.turnValue, 1e-2f);
    }
    Time::SetPhysicsStep(kStep);
}

TEST_F(SteerTest, WheelMeshesSpinEveryFrameBySpeedAndSteeredOnesEaseTowardsTheAngle)
{
    GameObject* knuckle = GameObject::Create("Knuckle", &car->GetTransform());
    knuckle->GetTransform().SetLocalRotation(Quaternion::Euler(10.0f, 0.0f, 0.0f));
    GameObject* mesh = GameObject::Create("Mesh", &knuckle->GetTransform());
    mesh->GetTransform().SetLocalPosition(Vector3(0.1f, -0.05f, 0.2f));  // pushed off by the suspension
    car->TireMeshes = {&mesh->GetTransform(), Ref<Transform>()};         // an unset entry is skipped
    car->TurnTires = {Ref<Transform>(), &knuckle->GetTransform()};

    car->rb->SetVelocity(Vector3(0.0f, 0.0f, 30.0f));
    car->ProvideInputs(0.0f, 1.0f, 0.0f);
    Step();
    // 30 / 3 = 10 degrees about the mesh's own right axis, back at its parent's origin.
    EXPECT_NEAR(Quaternion::Angle(mesh->GetTransform().LocalRotation(),
                                  Quaternion::AngleAxis(10.0f, Vector3::Right())),
                0.0f, 1e-2f);
    EXPECT_EQ(mesh->GetTransform().LocalPosition(), Vector3::Zero());
    // A fifth of the way to 30 degrees of yaw, keeping the knuckle's own pitch.
    EXPECT_NEAR(
        Quaternion::Angle(knuckle->GetTransform().LocalRotation(), Quaternion::Euler(10.0f, 6.0f, 0.0f)),
        0.0f, 1e-2f);

    // Per frame, not per second: a frame without a physics step turns the wheels again by the same amount.
    Runtime::Frame(0.0f);
    EXPECT_NEAR(Quaternion::Angle(mesh->GetTransform().LocalRotation(),
                                  Quaternion::AngleAxis(20.0f, Vector3::Right())),
                0.0f, 1e-2f);
    EXPECT_NEAR(
        Quaternion::Angle(knuckle->GetTransform().LocalRotation(), Quaternion::Euler(10.0f, 10.8f, 0.0f)),
        0.0f, 1e-2f);

    // Rolling backwards spins them the other way; the steering eases back towards straight.
    car->rb->SetVelocity(Vector3(0.0f, 0.0f, -30.0f));
    car->ProvideInputs(0.0f, 0.0f, 0.0f);
    Step();
    EXPECT_NEAR(Quaternion::Angle(mesh->GetTransform().LocalRotation(),
                                  Quaternion::AngleAxis(10.0f, Vector3::Right())),
                0.0f, 1e-2f);
    EXPECT_NEAR(
        Quaternion::Angle(knuckle->GetTransform().LocalRotation(), Quaternion::Euler(10.0f, 8.64f, 0.0f)),
        0.0f, 1e-2f);
}

}  // namespace
}  // namespace cartest
