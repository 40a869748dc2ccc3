// The self-driving force, its fade towards the target speed, the drive-time countdown and the brake rule.
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/physics/RigidBody.h"
#include "game/run/GameManager.h"
#include "game/surfaces/CarEffectsManager.h"
#include "tests/game/support/CarFixture.h"

namespace cartest
{
namespace
{

using namespace engine;
using game::GameState;

class DriveForceTest : public CarFixture
{
protected:
    // Forward speed change of one physics step from a forward speed v.
    float OneStepFrom(TestCar& car, float v)
    {
        car.rb->SetVelocity(Vector3(0.0f, 0.0f, v));
        Step();
        return car.rb->Velocity().z - v;
    }
    // The same change once the ground step's drag (5 below 1 m/s, else 0.1) has acted on v + dv.
    static float WithGroundDrag(float v, float dv)
    {
        const float drag = std::fabs(v) < 1.0f ? 5.0f : 0.1f;
        return (v + dv) / (1.0f + drag * kStep) - v;
    }
};

TEST_F(DriveForceTest, ForceFadesLinearlyToTargetSpeedAndCountsDriveTimeDown)
{
    Manager(GameState::Driving);
    Ground();
    TestCar* car = Car();
    car->targetSpeed = 50.0f;
    car->ForcePower = 1000.0f;
    // The step enters twice: 1000 x 0.02 = 20 m/s^2, so 0.4 m/s per 0.02 s step at full force.
    struct Case
    {
        float v;
        float k;
    } cases[] = {{-10.0f, 1.0f}, {0.0f, 1.0f}, {25.0f, 0.5f}, {50.0f, 0.0f}, {80.0f, 0.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.v);
        car->MaxTime = 10.0f;
        EXPECT_NEAR(OneStepFrom(*car, c.v), WithGroundDrag(c.v, 0.4f * c.k), 1e-4f);
        // Also at and above the target speed: the time runs whenever the force is applied.
        EXPECT_FLOAT_EQ(car->MaxTime, 10.0f - kStep);
        EXPECT_EQ(car->brakeValue, 0.0f);
    }
}

TEST_F(DriveForceTest, NoForceWithoutDrivingStateGroundOrDriveTime)
{
    struct Case
    {
        const char* what;
        bool driving;
        bool ground;
        bool crashed;
        bool water;
        float joystick;
        float maxTime;
    } cases[] = {
        {"menu", false, true, false, false, 0.0f, 10.0f},
        {"airborne", true, false, false, false, 0.0f, 10.0f},
        {"crashed", true, true, true, false, 0.0f, 10.0f},
        {"in water", true, true, false, true, 0.0f, 10.0f},
        {"drive time exactly 0", true, true, false, false, 0.0f, 0.0f},
        {"joystick forward without drive time", true, true, false, false, 1.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Runtime::Shutdown();
        SetUp();
        Manager(c.driving ? GameState::Driving : GameState::Menu);
        if (c.ground)
            Ground();
        TestCar* car = Car();
        car->airLevelingSpeed = 0.0f;
        car->hasCrashed = c.crashed;
        if (c.water)
        {
            car->carEffects = car->GetGameObject().AddComponent<game::CarEffectsManager>();
            car->carEffects->currentState = game::SurfaceState::Water;  // grounded inside a water zone
            car->carEffects->isGrounded = true;
            car->carEffects->waterTriggerCount = 1;
        }
        car->ProvideInputs(c.joystick, 0.0f, 0.0f);
        car->MaxTime = c.maxTime;
        car->rb->SetVelocity(Vector3(0.0f, 0.0f, 10.0f));
        Step();
        // Drag is the only change: 0.1 from the ground step and from the air step alike.
        EXPECT_NEAR(car->rb->Velocity().z, 10.0f / (1.0f + 0.1f * kStep), 1e-4f);
        EXPECT_EQ(car->MaxTime, c.maxTime);
        EXPECT_EQ(car->brakeValue, 0.0f);  // 0 is not below 0: no brake either
    }
}

TEST_F(DriveForceTest, BrakesOnlyOnceDriveTimeIsSpentAndNotInTheNextRun)
{
    Manager(GameState::Driving);
    Ground();
    TestCar* car = Car();
    car->StopPower = 3.0f;
    car->MaxTime = -0.5f;
    // 3 x 0.02 x 1000 = 60 N against 100 kg: 0.012 m/s per step, set on the first step below 0.
    EXPECT_NEAR(OneStepFrom(*car, 10.0f), WithGroundDrag(10.0f, -0.012f), 1e-4f);
    EXPECT_FLOAT_EQ(car->brakeValue, 60.0f);
    EXPECT_EQ(car->MaxTime, -0.5f);

    // The brake only ever cancels the forward speed: it does not push a stopped car back.
    EXPECT_NEAR(OneStepFrom(*car, 0.001f), -0.001f, 1e-5f);

    // The next run's fresh drive time: full force and no leftover brake.
    car->MaxTime = 10.0f;
    car->targetSpeed = 50.0f;
    car->ForcePower = 1000.0f;
    EXPECT_NEAR(OneStepFrom(*car, 25.0f), WithGroundDrag(25.0f, 0.2f), 1e-4f);
    EXPECT_EQ(car->brakeValue, 0.0f);
}

TEST_F(DriveForceTest, PushesAlongTheCarsOwnForward)
{
    Manager(GameState::Driving);
    Ground();
    TestCar* car = Car();
    car->MaxTime = 10.0f;
    car->GetTransform().SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));  // facing +x
    car->rb->SetVelocity(Vector3::Zero());
    Step();
    EXPECT_NEAR(car->rb->Velocity().x, WithGroundDrag(0.0f, 0.4f), 1e-4f);
    EXPECT_NEAR(car->rb->Velocity().z, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace cartest
