// A whole stop-route run on the physics world: drive for the drive time, brake to a stop, finish.
#include <algorithm>

#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "game/run/GameManager.h"
#include "tests/game/support/CarFixture.h"

namespace cartest
{
namespace
{

using namespace engine;
using game::GameState;

using DriveRunTest = CarFixture;

TEST_F(DriveRunTest, ACarOnTheGroundDrivesItsTimeThenBrakesAndFinishes)
{
    game::GameManager* manager = Manager(GameState::Driving);
    Ground();
    TestCar* car = Car({0.0f, 0.25f, 0.0f});  // resting on the ground
    car->rb->SetUseGravity(true);
    car->MaxTime = 3.0f;
    car->StopPower = 10.0f;
    car->crashDetectionEnabled = false;
    car->rb->SetVelocity(Vector3(0.0f, 0.0f, 10.0f));  // the launch

    float topSpeed = 0.0f;
    int steps = 0;
    while (manager->CurrentState() == GameState::Driving && steps < 1500)
    {
        Step();
        ++steps;
        topSpeed = std::max(topSpeed, car->rb->Velocity().z);
    }
    EXPECT_EQ(manager->CurrentState(), GameState::Finish);
    EXPECT_LT(car->MaxTime, 0.0f);
    EXPECT_GT(car->brakeValue, 0.0f);
    EXPECT_GT(topSpeed, 20.0f);
    EXPECT_GT(car->GetTransform().Position().z, 50.0f);
    EXPECT_LT(car->rb->Velocity().Magnitude(), 2.0f);
}

}  // namespace
}  // namespace cartest
