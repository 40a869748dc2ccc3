// The stop route: a grounded car that stands still in the Driving state finishes the run one second of
// game time later, unless a crash, a reset or leaving Driving comes first.
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "game/run/GameManager.h"
#include "tests/game/support/CarFixture.h"

namespace cartest
{
namespace
{

using namespace engine;
using game::GameState;

class CarFinishTest : public CarFixture
{
protected:
    void SetUp() override
    {
        CarFixture::SetUp();
        manager = Manager(GameState::Driving);
        Ground();
        car = Car({0.0f, 0.5f, 5.0f});
        car->MaxTime = 0.0f;                              // neither drive nor brake: the car stays as set
        car->rb->SetVelocity(Vector3(0.0f, 0.0f, 1.0f));  // under the 2 m/s threshold
    }

    game::GameManager* manager = nullptr;
    TestCar* car = nullptr;
};

TEST_F(CarFinishTest, StopFinishesAfterOneSecondOfGameTimeWithTheWholeAirSeconds)
{
    struct Case
    {
        float airtime;
        int airBonus;  // 10 coins per whole counted second, before the income multiplier
    } cases[] = {{0.8f, 0}, {2.96f, 20}, {3.4f, 30}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.airtime);
        SetUp();
        car->TotalAirtimeMoneyBonus = c.airtime;
        car->AirTime = 0.3f;
        Step();
        const RoutineHandle pending = car->finishRoutine;
        ASSERT_TRUE(pending.IsRunning());
        Step(45);
        EXPECT_EQ(car->finishRoutine, pending);            // one pending finish, not one per step
        car->rb->SetVelocity(Vector3(0.0f, 0.0f, 15.0f));  // rolling again does not cancel it
        EXPECT_EQ(manager->CurrentState(), GameState::Driving);
        Step(6);
        EXPECT_EQ(manager->CurrentState(), GameState::Finish);
        EXPECT_EQ(manager->LastFinishCoins(), 0);  // no distance tracker: 0 m
        EXPECT_EQ(manager->LastFinishAirBonus(), c.airBonus);
        EXPECT_EQ(car->TotalAirtimeMoneyBonus, 0.0f);
        EXPECT_EQ(car->AirTime, 0.0f);
        EXPECT_FALSE(car->finishRoutine);
    }
}

TEST_F(CarFinishTest, TheDelayStretchesWithTheTimeScale)
{
    Time::SetTimeScale(0.1f);
    Step(450);  // 9 real seconds
    EXPECT_EQ(manager->CurrentState(), GameState::Driving);
    Step(100);
    EXPECT_EQ(manager->CurrentState(), GameState::Finish);
}

TEST_F(CarFinishTest, CrashResetOrLeavingDrivingCancelsThePendingFinish)
{
    struct Case
    {
        const char* what;
        int cancel;
    } cases[] = {{"crash", 0}, {"reset to the launch pose", 1}, {"leaving Driving", 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SetUp();
        Step(10);
        ASSERT_TRUE(car->finishRoutine.IsRunning());
        if (c.cancel == 0)
        {
            car->lastFrameSpeed = 25.0f;
            car->OnCollisionEnter(Collision{.impulse = Vector3(0.0f, 0.0f, 50.0f)});
        }
        else if (c.cancel == 1)
        {
            car->ResetCrash();
            car->rb->SetVelocity(Vector3(0.0f, 0.0f, 30.0f));  // launched again
        }
        else
            manager->SetState(GameState::Slingshot);
        Step(100);
        EXPECT_NE(manager->CurrentState(), GameState::Finish);
    }
}

TEST_F(CarFinishTest, NoStopFinishAtOrBeforeMinZOrInTheAir)
{
    car->rb->SetVelocity(Vector3::Zero());
    car->minZFinish = 5.0f;  // the car stands exactly there
    Step(100);
    EXPECT_FALSE(car->finishRoutine);
    EXPECT_EQ(manager->CurrentState(), GameState::Driving);

    car->minZFinish = 0.0f;
    car->GetTransform().SetPosition(Vector3(0.0f, 5.0f, 5.0f));  // out of the probe's reach
    Step(100);
    EXPECT_FALSE(car->finishRoutine);
    EXPECT_EQ(manager->CurrentState(), GameState::Driving);
}

}  // namespace
}  // namespace cartest
