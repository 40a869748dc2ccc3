// Airtime: what a jump adds to the run's counted airtime, what the HUD shows for it, and hop chaining.
#include "engine/ui/Text.h"
#include "tests/game/support/CarFixture.h"

namespace cartest
{
namespace
{

using namespace engine;

class AirtimeTest : public CarFixture
{
protected:
    void SetUp() override
    {
        CarFixture::SetUp();
        ground = Ground();
        car = Car({0.0f, 0.5f, 0.0f}, true);
        text = AirText(*car);
    }
    void Fly(int steps)
    {
        ground->SetActive(false);
        Step(steps);
    }
    void Land(int steps = 1)
    {
        ground->SetActive(true);
        Step(steps);
    }

    GameObject* ground = nullptr;
    TestCar* car = nullptr;
    Text* text = nullptr;
};

TEST_F(AirtimeTest, CountsBeyondSevenTenthsWithTheCrossingStepInFull)
{
    // Single-precision sums of 0.02 s: the 35th step ends at 0.7 s, the 36th at 0.72 s.
    struct Case
    {
        int steps;
        float counted;
        float shownCoins;  // for this jump, without a wallet's multiplier
    } cases[] = {{35, 0.0f, 0.0f}, {36, 0.02f, 0.0f}, {45, 0.2f, 1.0f}, {75, 0.8f, 7.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.steps);
        car->AirTime = car->AirTimeMoneyBonus = car->TotalAirtimeMoneyBonus = 0.0f;
        Fly(c.steps);
        EXPECT_NEAR(car->TotalAirtimeMoneyBonus, c.counted, 1e-5f);
        EXPECT_EQ(car->AirTimeMoneyBonus, c.shownCoins);
        EXPECT_NEAR(car->AirTime, 0.02f * static_cast<float>(c.steps), 1e-5f);
        Land();
    }
    // Off the 0.02 s grid (a chained hop): the crossing step still counts whole, not its part past 0.7 s.
    car->AirTime = 0.69f;
    car->TotalAirtimeMoneyBonus = 0.0f;
    Fly(1);
    EXPECT_FLOAT_EQ(car->TotalAirtimeMoneyBonus, 0.02f);
}

TEST_F(AirtimeTest, TextShowsFromTwoCoinsAndHidesAfterLanding)
{
    Fly(45);  // worth 1 coin: not shown
    EXPECT_FALSE(text->GetGameObject().ActiveSelf());
    EXPECT_FALSE(car->airtimeTextVisible);

    Fly(5);  // 1.0 s: 2 coins
    EXPECT_TRUE(text->GetGameObject().ActiveSelf());
    EXPECT_TRUE(car->airtimeTextVisible);
    EXPECT_EQ(text->GetText(), "Air time: 2 <sprite=0>");

    // A paid jump ends at the landing; the text waits 0.5 s, then shrinks and fades for 0.3 s (real time).
    Land();
    EXPECT_EQ(car->AirTime, 0.0f);
    EXPECT_EQ(car->AirTimeMoneyBonus, 0.0f);
    EXPECT_FALSE(car->airtimeTextVisible);
    Step(20);
    EXPECT_TRUE(text->GetGameObject().ActiveSelf());
    Step(25);
    EXPECT_FALSE(text->GetGameObject().ActiveSelf());
    EXPECT_NEAR(car->TotalAirtimeMoneyBonus, 0.3f, 1e-5f);  // the run's total stays for the finish
}

TEST_F(AirtimeTest, HopsWorthNothingAddUpAcrossLandings)
{
    Fly(20);
    Land(3);
    EXPECT_NEAR(car->AirTime, 0.4f, 1e-5f);  // kept: the hop was worth nothing
    EXPECT_EQ(car->TotalAirtimeMoneyBonus, 0.0f);

    Fly(20);  // the second hop passes 0.7 s and counts 0.72 .. 0.8
    EXPECT_NEAR(car->TotalAirtimeMoneyBonus, 0.1f, 1e-5f);
    Land();
    EXPECT_NEAR(car->AirTime, 0.8f, 1e-5f);  // still worth 0 coins: kept again

    Fly(10);  // 1.0 s in all: 2 coins, so this landing ends the chain
    Land();
    EXPECT_EQ(car->AirTime, 0.0f);
}

TEST_F(AirtimeTest, NothingIsCountedWithoutTheHudText)
{
    car->AirTimeText.Reset();
    Fly(100);
    EXPECT_EQ(car->AirTime, 0.0f);
    EXPECT_EQ(car->TotalAirtimeMoneyBonus, 0.0f);
}

TEST_F(AirtimeTest, ACrashEndsTheJumpLikeALanding)
{
    Fly(60);
    car->hasCrashed = true;
    Fly(10);
    EXPECT_EQ(car->AirTime, 0.0f);
    EXPECT_NEAR(car->TotalAirtimeMoneyBonus, 0.5f, 1e-5f);
}

}  // namespace
}  // namespace cartest
