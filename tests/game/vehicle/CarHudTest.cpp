// The driving HUD the car updates every frame: drive-time bar and needle, speed bar and text, the
// speed-following lens and the speed effect with its hysteresis.
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/game/support/CarFixture.h"

namespace cartest
{
namespace
{

using namespace engine;

class CarHudTest : public CarFixture
{
protected:
    void SetUp() override
    {
        CarFixture::SetUp();
        Ground();
        car = Car();
        car->crashDetectionEnabled = false;
        car->maxTimeFillImage = GameObject::Create("TimeBar")->AddComponent<Image>();
        car->speedFillImage = GameObject::Create("SpeedBar")->AddComponent<Image>();
        car->speedText = GameObject::Create("SpeedText")->AddComponent<Text>();
        car->maxTimeRotateImage = GameObject::Create("Needle");
        car->fovCamera = GameObject::Create("DriveCamera")->AddComponent<VirtualCamera>();
        car->speedEffectObject = GameObject::Create("SpeedLines");
        car->speedEffectObject->SetActive(false);
    }
    // The HUD reads the speed after the step, whose ground drag of 0.1 takes the extra back off exactly.
    void At(float speed, float maxTime)
    {
        car->MaxTime = maxTime;
        car->rb->SetVelocity(Vector3(0.0f, 0.0f, speed * (1.0f + 0.1f * kStep)));
        Step();
    }
    float NeedleAngle() const
    {
        const float z = car->maxTimeRotateImage->GetTransform().LocalEulerAngles().z;
        return z > 180.0f ? z - 360.0f : z;
    }
    TestCar* car = nullptr;
};

TEST_F(CarHudTest, BarsNeedleAndTextFollowDriveTimeAndSpeed)
{
    struct Case
    {
        float speed;
        float maxTime;
        float timeFill;
        float speedFill;
        float needle;
        const char* text;
    } cases[] = {
        {0.0f, 30.0f, 1.0f, 0.0f, -90.0f, "0"},
        {25.4f, 15.0f, 0.5f, 0.254f, 0.0f, "25"},
        {150.0f, -2.0f, 0.0f, 1.0f, 90.0f, "150"},  // clamped at both ends
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.speed);
        At(c.speed, c.maxTime);
        EXPECT_NEAR(car->maxTimeFillImage->FillAmount(), c.timeFill, 1e-5f);
        EXPECT_NEAR(car->speedFillImage->FillAmount(), c.speedFill, 1e-5f);
        EXPECT_NEAR(NeedleAngle(), c.needle, 1e-3f);
        EXPECT_EQ(car->speedText->GetText(), c.text);
    }
    // An empty range reads as 0, not as a division by zero.
    car->speedFillMin = car->speedFillMax = 10.0f;
    At(50.0f, 10.0f);
    EXPECT_EQ(car->speedFillImage->FillAmount(), 0.0f);
}

TEST_F(CarHudTest, LensEasesTowardsTheSpeedsFieldOfView)
{
    car->fovCamera->fieldOfView = 60.0f;
    At(100.0f, 10.0f);  // target 90, a 0.02 s frame at 5/s moves a tenth of the way
    EXPECT_NEAR(car->fovCamera->fieldOfView, 63.0f, 1e-4f);
    car->fovLerpSpeed = 0.0f;
    At(50.0f, 10.0f);
    EXPECT_NEAR(car->fovCamera->fieldOfView, 75.0f, 1e-4f);
}

TEST_F(CarHudTest, SpeedEffectSwitchesOnAtFiftyAndOffAtForty)
{
    struct Case
    {
        float speed;
        bool active;
    } cases[] = {{45.0f, false}, {50.0f, true}, {45.0f, true}, {40.1f, true}, {40.0f, false}, {49.9f, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.speed);
        At(c.speed, 10.0f);
        EXPECT_EQ(car->speedEffectObject->ActiveSelf(), c.active);
    }
}

}  // namespace
}  // namespace cartest
