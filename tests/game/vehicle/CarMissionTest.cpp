// What the car reports to the missions: the top-speed step count and the metres ridden per second.
#include "engine/physics/RigidBody.h"
#include "game/missions/MissionSystem.h"
#include "tests/game/support/CarFixture.h"
#include "tests/game/support/MissionTally.h"

namespace cartest
{
namespace
{

using namespace engine;
using game::MissionSystem;

class CarMissionTest : public CarFixture
{
protected:
    void SetUp() override
    {
        CarFixture::SetUp();
        Ground();
        car = Car();
    }
    // n steps at a steady forward speed: the ground drag is made up before each step.
    void Drive(int n, float speed)
    {
        for (int i = 0; i < n; ++i)
        {
            car->rb->SetVelocity(Vector3(0.0f, 0.0f, speed));
            Step();
        }
    }
    TestCar* car = nullptr;
};

TEST_F(CarMissionTest, TopSpeedIsReportedOnEveryStepAtNinetyOrMore)
{
    car->crashDetectionEnabled = false;
    Drive(3, 89.9f);
    EXPECT_EQ(metatest::MissionTally::Of("ReachASpeed90"), 0);
    Drive(3, 90.0f);
    EXPECT_EQ(metatest::MissionTally::Of("ReachASpeed90"), 3);
}

TEST_F(CarMissionTest, RideSamplesStartFromTheRunsOwnFirstSample)
{
    Drive(51, 10.0f);  // the first sample of the run: only a baseline
    EXPECT_EQ(metatest::MissionTally::Of("Rider"), 0);
    Drive(51, 10.0f);  // about 10.2 m since the baseline
    EXPECT_EQ(car->missionRideBonus, 10);
    EXPECT_EQ(metatest::MissionTally::Of("Rider"), 10);

    // Back to the launch pose for the next run: the jump back is not ridden metres.
    car->ResetCrash();
    car->rb->SetPosition(Vector3(0.0f, 0.5f, 0.0f));
    Drive(51, 10.0f);
    EXPECT_EQ(metatest::MissionTally::Of("Rider"), 10);
    Drive(51, 10.0f);
    EXPECT_EQ(metatest::MissionTally::Of("Rider"), 20);

    // Standing still does not run the sampler's clock.
    car->rb->SetVelocity(Vector3(0.0f, 0.0f, 0.5f));
    Step(200);
    EXPECT_EQ(metatest::MissionTally::Of("Rider"), 20);
}

}  // namespace
}  // namespace cartest
