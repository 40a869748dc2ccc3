// The ground's brake-side rules: the hold on a gentle slope once the drive time is spent, the drags that
// every grounded step rewrites, and where the car's gravity comes from.
#include <cmath>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "game/run/GameManager.h"
#include "game/vehicle/GravityCustom.h"
#include "tests/game/support/CarFixture.h"
#include "tests/game/support/GroundCar.h"

namespace cartest
{
namespace
{

using namespace engine;
using game::GameState;

class GroundHoldTest : public CarFixture
{
protected:
    // A car with its own gravity of -30, pitched by `slope` over a road pitched the same, 0.5 m above it.
    static TestCar* CarOnSlope(float slope)
    {
        const Vector3 position(0.0f, 100.0f, 0.0f);
        const Quaternion tilt = Quaternion::Euler(slope, 0.0f, 0.0f);
        GameObject* road = GameObject::Create("Slope");
        road->SetLayer(kGroundLayer);
        road->GetTransform().SetPosition(position + tilt * Vector3(0.0f, -1.0f, 0.0f));
        road->GetTransform().SetRotation(tilt);
        road->AddComponent<BoxCollider>()->SetSize(Vector3(40.0f, 1.0f, 40.0f));
        GroundCar builder;
        builder.position = position;
        builder.rotation = tilt;
        builder.customGravity = true;
        TestCar* car = builder.Build();
        car->crashDetectionEnabled = false;
        return car;
    }
};

TEST_F(GroundHoldTest, AStoppedCarAfterItsDriveTimeIsHeldOnSlopesUnderThirtyDegrees)
{
    struct Case
    {
        const char* what;
        float slope;
        float maxTime;
        float speed;  // sideways, so the brake has nothing to do
        std::optional<GameState> state;
        bool held;
    } cases[] = {
        {"25 degrees", 25.0f, -1.0f, 0.0f, GameState::Driving, true},
        {"25 degrees the other way", -25.0f, -1.0f, 0.0f, GameState::Driving, true},
        {"29 degrees", 29.0f, -1.0f, 0.0f, GameState::Driving, true},
        {"31 degrees", 31.0f, -1.0f, 0.0f, GameState::Driving, false},
        {"35 degrees", 35.0f, -1.0f, 0.0f, GameState::Driving, false},
        {"drive time at exactly 0", 25.0f, 0.0f, 0.0f, GameState::Driving, false},
        {"just under 1 m/s", 25.0f, -1.0f, 0.99f, GameState::Driving, true},
        {"1 m/s", 25.0f, -1.0f, 1.0f, GameState::Driving, false},
        {"in Finish", 25.0f, -1.0f, 0.0f, GameState::Finish, false},
        {"no game manager", 25.0f, -1.0f, 0.0f, std::nullopt, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Runtime::Shutdown();
        if (c.state)
            Manager(*c.state);
        TestCar* car = CarOnSlope(c.slope);
        EXPECT_EQ(car->VehicleGravity, -30.0f);
        car->MaxTime = c.maxTime;
        car->rb->SetVelocity(Vector3(c.speed, 0.0f, 0.0f));
        Step();
        ASSERT_TRUE(car->grounded);
        // Gravity's part along the slope is all along the car's forward axis.
        const Vector3 forward = car->GetTransform().Forward();
        const float drag = c.speed < 1.0f ? 5.0f : 0.1f;
        const float slide = -30.0f * Vector3::Dot(Vector3::Up(), forward) * kStep / (1.0f + drag * kStep);
        EXPECT_NEAR(Vector3::Dot(car->rb->Velocity(), forward), c.held ? 0.0f : slide, 1e-5f);
        // The part into the road is never held.
        const Vector3 up = car->GetTransform().Up();
        const float into = -30.0f * Vector3::Dot(Vector3::Up(), up) * kStep / (1.0f + drag * kStep);
        EXPECT_NEAR(Vector3::Dot(car->rb->Velocity(), up), into, 1e-5f);
    }
}

TEST_F(GroundHoldTest, EveryGroundedStepRewritesTheDrags)
{
    Ground();
    TestCar* car = Car();
    car->driftCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    struct Case
    {
        Vector3 velocity;
        float drag;
        float angularDrag;  // 4 x driftCurve(|sideways| / 70)
    } cases[] = {
        {{0.0f, 0.0f, 0.0f}, 5.0f, 0.0f},   {{0.0f, 0.0f, 0.99f}, 5.0f, 0.0f},
        {{0.0f, 0.0f, 1.0f}, 0.1f, 0.0f},   {{0.6f, 0.0f, 0.8f}, 0.1f, 4.0f * 0.6f / 70.0f},
        {{35.0f, 0.0f, 0.0f}, 0.1f, 2.0f},  {{-35.0f, 0.0f, 10.0f}, 0.1f, 2.0f},
        {{140.0f, 0.0f, 0.0f}, 0.1f, 4.0f},  // the curve clamps at its last key
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.velocity.x + c.velocity.z);
        // A surface's drag from the last frame lasts until the next grounded step.
        car->rb->SetDrag(3.0f);
        car->rb->SetAngularDrag(3.0f);
        car->rb->SetPosition(Vector3(0.0f, 0.5f, 0.0f));
        car->rb->SetVelocity(c.velocity);
        Step();
        EXPECT_FLOAT_EQ(car->rb->Drag(), c.drag);
        EXPECT_NEAR(car->rb->AngularDrag(), c.angularDrag, 1e-5f);
    }
}

TEST_F(GroundHoldTest, GravityComesFromTheCarsOwnGravityOnceAtCreation)
{
    Physics::SetGravity(Vector3(0.0f, -12.0f, 0.0f));
    GroundCar own;
    own.customGravity = true;
    own.gravity = -22.0f;
    TestCar* car = own.Build();
    EXPECT_EQ(car->VehicleGravity, -22.0f);
    car->GetComponent<game::GravityCustom>()->gravity = -40.0f;
    Step();
    EXPECT_EQ(car->VehicleGravity, -22.0f);

    // Without its own gravity, the world's.
    EXPECT_EQ(GroundCar{}.Build()->VehicleGravity, -12.0f);
}

}  // namespace
}  // namespace cartest
