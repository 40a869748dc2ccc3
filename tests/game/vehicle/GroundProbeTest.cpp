// The ground probe: the box spanned by the wheels at creation, its reach on a rolled car, the hit it keeps
// in the air, and the centre of mass that switches with the ground's steepness.
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/surfaces/CarEffectsManager.h"
#include "tests/game/support/CarFixture.h"
#include "tests/game/support/GroundCar.h"

namespace cartest
{
namespace
{

using namespace engine;

// Front left, front right, rear left, rear right: 1.6 m wide and 2.4 m long.
const std::vector<Vector3> kFourMounts = {
    {-0.8f, 0.0f, 1.2f}, {0.8f, 0.0f, 1.2f}, {-0.8f, 0.0f, -1.2f}, {0.8f, 0.0f, -1.2f}};

class GroundProbeTest : public CarFixture
{
protected:
    // A static box on the ground layer.
    static GameObject* Slab(const Vector3& centre, const Vector3& size,
                            const Quaternion& rotation = Quaternion::Identity())
    {
        GameObject* slab = GameObject::Create("Slab");
        slab->SetLayer(kGroundLayer);
        slab->GetTransform().SetPosition(centre);
        slab->GetTransform().SetRotation(rotation);
        slab->AddComponent<BoxCollider>()->SetSize(size);
        return slab;
    }
    // A slab tilted by `degrees` about z whose top passes through the origin.
    static GameObject* Bank(float degrees)
    {
        const Quaternion tilt = Quaternion::Euler(0.0f, 0.0f, degrees);
        return Slab(tilt * Vector3(0.0f, -0.5f, 0.0f), Vector3(40.0f, 1.0f, 40.0f), tilt);
    }
};

TEST_F(GroundProbeTest, ProbeBoxSpansTheWheelsWorldPositionsAtCreation)
{
    struct Case
    {
        const char* what;
        std::vector<Vector3> mounts;
        Quaternion rotation;
        Vector3 scale;
        float width;
        float length;
    } cases[] = {
        {"four wheels", kFourMounts, Quaternion::Identity(), Vector3::One(), 1.6f, 2.4f},
        {"three wheels",
         {kFourMounts[0], kFourMounts[1], kFourMounts[2]},
         Quaternion::Identity(),
         Vector3::One(),
         1.6f,
         2.4f},
        // World positions: the pose does not change the distances, the scale does.
        {"turned and rolled", kFourMounts, Quaternion::Euler(10.0f, 90.0f, 30.0f), Vector3::One(), 1.6f,
         2.4f},
        {"scaled", kFourMounts, Quaternion::Identity(), Vector3(2.0f, 1.0f, 0.5f), 3.2f, 1.2f},
        // Two wheels give the length between them and a thin box.
        {"two wheels",
         {{0.0f, 0.0f, 1.5f}, {0.0f, 0.0f, -1.5f}},
         Quaternion::Identity(),
         Vector3::One(),
         0.1f,
         3.0f},
        {"one wheel", {kFourMounts[0]}, Quaternion::Identity(), Vector3::One(), 0.0f, 0.0f},
        {"no wheels", {}, Quaternion::Identity(), Vector3::One(), 0.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Runtime::Shutdown();
        GroundCar builder;
        builder.mounts = c.mounts;
        builder.rotation = c.rotation;
        builder.scale = c.scale;
        TestCar* car = builder.Build();
        EXPECT_NEAR(car->raycast_boxWidth, c.width, 1e-5f);
        EXPECT_NEAR(car->raycast_boxLength, c.length, 1e-5f);

        // Computed once: moving the wheels later changes nothing.
        if (!car->TireMeshes.empty())
            car->TireMeshes[0]->SetPosition(Vector3(50.0f, 0.0f, 0.0f));
        Step();
        EXPECT_NEAR(car->raycast_boxWidth, c.width, 1e-5f);
        EXPECT_NEAR(car->raycast_boxLength, c.length, 1e-5f);
    }
}

TEST_F(GroundProbeTest, FewerThanTwoWheelsKeepTheAuthoredBox)
{
    GroundCar builder;
    builder.mounts = {kFourMounts[0]};
    builder.configure = [](TestCar& car)
    {
        car.raycast_boxWidth = 2.5f;
        car.raycast_boxLength = 0.5f;
    };
    TestCar* car = builder.Build();
    EXPECT_EQ(car->raycast_boxWidth, 2.5f);
    EXPECT_EQ(car->raycast_boxLength, 0.5f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(GroundProbeTest, TheBoxFindsGroundBesideItsCentreAlongTheCarsAxes)
{
    // Two strips with a 2 m gap under the car: only a box reaching more than 1 m to the side touches them.
    struct Case
    {
        const char* what;
        std::vector<Vector3> mounts;
        float yaw;
        bool grounded;
    } cases[] = {
        {"1.6 m wide across the gap", kFourMounts, 0.0f, false},
        {"2.4 m long across the gap", kFourMounts, 90.0f, true},
        {"two wheels, long side along the gap", {{0.0f, 0.0f, 1.2f}, {0.0f, 0.0f, -1.2f}}, 0.0f, false},
        {"two wheels, long side across the gap", {{0.0f, 0.0f, 1.2f}, {0.0f, 0.0f, -1.2f}}, 90.0f, true},
        {"no wheels: a line down the gap", {}, 90.0f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Runtime::Shutdown();
        Slab(Vector3(-11.0f, -0.5f, 0.0f), Vector3(20.0f, 1.0f, 40.0f));
        Slab(Vector3(11.0f, -0.5f, 0.0f), Vector3(20.0f, 1.0f, 40.0f));
        GroundCar builder;
        builder.mounts = c.mounts;
        builder.rotation = Quaternion::Euler(0.0f, c.yaw, 0.0f);
        TestCar* car = builder.Build();
        Step();
        EXPECT_EQ(car->grounded, c.grounded);
        if (c.grounded)
        {
            // The box's centre travels 0.49 m before its bottom face, 0.01 m below it, touches.
            EXPECT_NEAR(car->hit.distance, 0.49f, 1e-3f);
            EXPECT_NEAR(Vector3::Angle(car->hit.normal, Vector3::Up()), 0.0f, 1e-3f);
        }
    }

    // The flat default box reports the same travel as a box does.
    Runtime::Shutdown();
    Ground();
    TestCar* car = GroundCar{}.Build();
    Step();
    ASSERT_TRUE(car->grounded);
    EXPECT_NEAR(car->hit.distance, 0.49f, 1e-4f);
}

TEST_F(GroundProbeTest, ReachGrowsWithTheRollUpToOneAndAQuarter)
{
    // The probe runs down the car's tilted up axis; its vertical reach, with the bottom face 0.01 m below
    // the origin, is (0.01 + k x 0.8) x cos(roll), k = 1 / cos(roll), or 1.25 once cos(roll) < 0.8.
    struct Case
    {
        float roll;
        float reachedHeight;
        float missedHeight;
    } cases[] = {
        {0.0f, 0.80f, 0.82f},                           // 0.81
        {20.0f, 0.80f, 0.82f},                          // 0.8094
        {-20.0f, 0.80f, 0.82f},                         // read back as 340 degrees
        {40.0f, 0.76f, 0.79f},                          // 1.01 x 0.766 = 0.7737
        {-40.0f, 0.76f, 0.79f}, {60.0f, 0.49f, 0.52f},  // 1.01 x 0.5 = 0.505
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.roll);
        for (const float height : {c.reachedHeight, c.missedHeight})
        {
            Runtime::Shutdown();
            Ground();
            TestCar* car = Car(Vector3(0.0f, height, 0.0f));
            car->GetTransform().SetRotation(Quaternion::Euler(0.0f, 0.0f, c.roll));
            Step();
            EXPECT_EQ(car->grounded, height == c.reachedHeight) << height;
        }
    }
}

TEST_F(GroundProbeTest, GroundCentreOfMassFromTheMountsWithFixedFactors)
{
    struct Case
    {
        const char* what;
        std::vector<Vector3> mounts;
        Vector3 centre;
    } cases[] = {
        // Half the sum for two wheels, which is their mean.
        {"two", {{0.6f, 0.3f, 1.0f}, {1.0f, 0.3f, 2.0f}}, {0.8f, 0.0f, 1.5f}},
        // A quarter of the sum from three on: three wheels get three quarters of their mean.
        {"three", {{0.6f, 0.3f, 1.0f}, {1.0f, 0.3f, 2.0f}, {0.6f, 0.3f, -1.0f}}, {0.55f, 0.0f, 0.5f}},
        {"four",
         {{0.6f, 0.3f, 1.0f}, {1.0f, 0.3f, 2.0f}, {0.6f, 0.3f, -1.0f}, {1.0f, 0.3f, -2.0f}},
         {0.8f, 0.0f, 0.0f}},
        {"none", {}, {0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Runtime::Shutdown();
        Ground();
        GroundCar builder;
        builder.mounts = c.mounts;
        TestCar* car = builder.Build();
        EXPECT_NEAR(Vector3::Distance(car->centerOfMass_ground, c.centre), 0.0f, 1e-5f);
        // At creation the body takes the air centre; the first grounded step the ground one.
        EXPECT_NEAR(Vector3::Distance(car->rb->CenterOfMass(), builder.airCentre), 0.0f, 1e-5f);
        Step();
        ASSERT_TRUE(car->grounded);
        EXPECT_NEAR(Vector3::Distance(car->rb->CenterOfMass(), c.centre), 0.0f, 1e-5f);
    }
}

TEST_F(GroundProbeTest, SteepGroundUnderTheCarTakesTheAirCentreOfMass)
{
    struct Case
    {
        float bank;
        bool steep;
    } cases[] = {{0.0f, false}, {30.0f, false}, {44.0f, false}, {46.0f, true}, {50.0f, true}, {-50.0f, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.bank);
        Runtime::Shutdown();
        Bank(c.bank);
        GroundCar builder;
        builder.mounts = kFourMounts;
        // The box's uphill corner, 0.8 m to the side, stays 0.49 m above the bank.
        builder.position = Vector3(0.0f, 0.5f + 0.8f * std::tan(std::fabs(c.bank) * Mathf::kDeg2Rad), 0.0f);
        TestCar* car = builder.Build();
        Step();
        ASSERT_TRUE(car->grounded);
        EXPECT_NEAR(Vector3::Angle(car->normalDir, Vector3::Up()), std::fabs(c.bank), 1e-2f);
        const Vector3 expected = c.steep ? builder.airCentre : car->centerOfMass_ground;
        EXPECT_NEAR(Vector3::Distance(car->rb->CenterOfMass(), expected), 0.0f, 1e-5f);
    }
}

TEST_F(GroundProbeTest, AirborneStepsKeepTheLastHitAndReportTheAir)
{
    Ground();
    TestCar* car = Car();
    car->carEffects = car->GetGameObject().AddComponent<game::CarEffectsManager>();
    Step();
    ASSERT_TRUE(car->grounded);
    EXPECT_EQ(car->carEffects->CurrentState(), game::SurfaceState::Road);
    const RaycastHit last = car->hit;
    const Vector3 lastNormal = car->normalDir;

    car->rb->SetPosition(Vector3(3.0f, 20.0f, 7.0f));
    Step(3);
    EXPECT_FALSE(car->grounded);
    EXPECT_EQ(car->carEffects->CurrentState(), game::SurfaceState::Air);
    EXPECT_EQ(car->hit.point, last.point);
    EXPECT_EQ(car->hit.normal, last.normal);
    EXPECT_EQ(car->hit.distance, last.distance);
    EXPECT_EQ(car->hit.collider, last.collider);
    EXPECT_EQ(car->normalDir, lastNormal);  // the switch runs on grounded steps only
}

}  // namespace
}  // namespace cartest
