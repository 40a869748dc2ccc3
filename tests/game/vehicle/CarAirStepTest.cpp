// The air step: per-step steering, air drag, levelling towards the predicted landing, and the landing
// prediction itself.
#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/physics/RigidBody.h"
#include "tests/game/support/CarFixture.h"

namespace cartest
{
namespace
{

using namespace engine;

class CarAirStepTest : public CarFixture
{
protected:
    void SetUp() override
    {
        CarFixture::SetUp();
        ground = Ground();
        car = Car({0.0f, 10.0f, 0.0f});
        car->VehicleGravity = -30.0f;
        car->GetGameObject().SetLayer(kGroundLayer);  // the car's own collider is on the mask too
    }
    GameObject* ground = nullptr;
    TestCar* car = nullptr;
};

TEST_F(CarAirStepTest, PredictsTheLandingAlongTheFallingPath)
{
    // v.y grows by -3 m/s before each 0.1 s segment: y = 10 - 0.15 k (k + 1); the 8th segment, from
    // (0, 1.6, 7) to (0, -0.8, 8), meets the ground at z = 7 + 2/3.
    car->rb->SetVelocity(Vector3(0.0f, 0.0f, 10.0f));
    Vector3 normal;
    float distance = 0.0f;
    ASSERT_TRUE(car->PredictLanding(normal, distance));
    EXPECT_EQ(normal, Vector3::Up());
    EXPECT_NEAR(distance, std::sqrt(100.0f + (23.0f / 3.0f) * (23.0f / 3.0f)), 1e-3f);  // body to hit point

    ground->SetActive(false);
    normal = Vector3::Zero();
    EXPECT_FALSE(car->PredictLanding(normal, distance));
    EXPECT_EQ(normal, Vector3::Up());
    EXPECT_EQ(distance, car->airLevelingRayDist);

    // A body at rest without gravity has nothing to cast: no zero-length rays.
    car->VehicleGravity = 0.0f;
    car->rb->SetVelocity(Vector3::Zero());
    EXPECT_FALSE(car->PredictLanding(normal, distance));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(CarAirStepTest, SteeringChangesVelocityPerStepAndAirDragIsSet)
{
    car->airLevelingSpeed = 0.0f;
    car->rb->SetAngularDrag(2.0f);
    car->ProvideInputs(0.0f, 1.0f, 0.0f);
    Step();
    // A change per step, not scaled by its length; then the air drag of 0.1 for the step.
    const float drag = 1.0f / (1.0f + 0.1f * kStep);
    EXPECT_NEAR(car->rb->Velocity().x, 3.0f * drag, 1e-4f);
    EXPECT_NEAR(car->rb->AngularVelocity().y, 3.0f * drag, 1e-4f);
    EXPECT_EQ(car->rb->Drag(), 0.1f);
    EXPECT_EQ(car->rb->AngularDrag(), 0.1f);

    car->airDrag = true;  // keep the ground's angular drag
    car->rb->SetAngularDrag(2.0f);
    Step();
    EXPECT_EQ(car->rb->AngularDrag(), 2.0f);
}

TEST_F(CarAirStepTest, LevelsFasterTheNearerTheLanding)
{
    struct Case
    {
        const char* what;
        float height;
        bool groundThere;
        float t;  // share of the tilt removed in one step
    } cases[] = {
        {"no landing found", 10.0f, false, 0.3f * 0.15f},
        // Falling from rest, the 4th segment lands 2 m under the body: t = a + (s - a)(1 - 2 / 50).
        {"landing 2 m below", 2.0f, true, 0.045f + 0.105f * 0.96f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SetUp();
        ground->SetActive(c.groundThere);
        car->rb->SetPosition(Vector3(0.0f, c.height, 0.0f));
        car->rb->SetRotation(Quaternion::Euler(-30.0f, 0.0f, 0.0f));  // nose up
        car->rb->SetAngularVelocity(Vector3::Zero());
        Step();
        EXPECT_NEAR(Quaternion::Angle(car->rb->Rotation(), Quaternion::Identity()), 30.0f * (1.0f - c.t),
                    0.05f);
    }

    // Roll and pitch rates shrink with the same t; yaw is left alone.
    SetUp();
    ground->SetActive(false);
    car->rb->SetAngularDrag(0.0f);
    car->airDrag = true;
    car->rb->SetAngularVelocity(Vector3(1.0f, 2.0f, 1.0f));
    Step();
    EXPECT_NEAR(car->rb->AngularVelocity().x, 1.0f - 0.045f, 1e-3f);
    EXPECT_NEAR(car->rb->AngularVelocity().y, 2.0f, 1e-3f);
    EXPECT_NEAR(car->rb->AngularVelocity().z, 1.0f - 0.045f, 1e-3f);

    // A nose-down car has no forward to level along: it uses its right and still comes upright.
    SetUp();
    ground->SetActive(false);
    car->rb->SetRotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));
    Step();
    const Vector3 up = car->rb->Rotation().Up();
    EXPECT_TRUE(std::isfinite(up.x) && std::isfinite(up.y) && std::isfinite(up.z));
    EXPECT_LT(Vector3::Angle(up, Vector3::Up()), 89.0f);
}

TEST_F(CarAirStepTest, KinematicOrZeroStrengthSkipsLevelling)
{
    for (bool kinematic : {true, false})
    {
        SetUp();
        ground->SetActive(false);
        car->airLevelingSpeed = kinematic ? 0.15f : 0.0f;
        car->rb->SetIsKinematic(kinematic);
        car->rb->SetRotation(Quaternion::Euler(-30.0f, 0.0f, 0.0f));
        Step();
        EXPECT_NEAR(Quaternion::Angle(car->rb->Rotation(), Quaternion::Identity()), 30.0f, 1e-3f);
    }
}

}  // namespace
}  // namespace cartest
