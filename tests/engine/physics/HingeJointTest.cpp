/*
 * Swings a hinged arm under gravity until it settles and compares its angle with the expected one,
 * then checks when a hinge comes alive. The joint is set up first and made by a later step, so the
 * tests call Step before they expect IsActive to be true.
 */
#include "engine/physics/HingeJoint.h"

#include <cmath>

#include "engine/base/LogCapture.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physicstest
{
namespace
{

using namespace engine;

class HingeJointTest : public PhysicsFixture
{
};

TEST_F(HingeJointTest, GravitySwingsTheArmToItsLimit)
{
    struct Case
    {
        const char* name;
        bool useLimits;
        float gravityY;
        float expected;  // degrees about +z, from +x towards +y
    } cases[] = {
        {"no limits, hangs", false, -9.81f, -90.0f},
        {"stops at min", true, -9.81f, -30.0f},
        {"stops at max", true, 9.81f, 45.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Reset();
        Physics::SetGravity(Vector3(0.0f, c.gravityY, 0.0f));
        // A 2 m arm along +x, hinged at the world origin about +z.
        GameObject* arm = Box("arm", Vector3(1.0f, 0.0f, 0.0f), Vector3(2.0f, 0.2f, 0.2f), 1.0f);
        arm->GetComponent<RigidBody>()->SetAngularDrag(5.0f);  // settles instead of swinging
        auto* hinge = arm->AddComponent<HingeJoint>();
        // In the arm's own space: centre x = 1 plus -1 puts the pin at the world origin.
        hinge->anchor = Vector3(-1.0f, 0.0f, 0.0f);
        hinge->axis = Vector3::Forward();
        hinge->useLimits = c.useLimits;
        // Set in every case: the first one must swing past -30 to -90, which shows the limits
        // count only with useLimits on.
        hinge->limits.min = -30.0f;
        hinge->limits.max = 45.0f;
        EXPECT_FALSE(hinge->IsActive()) << "made at the next step";
        Step(400);
        EXPECT_TRUE(hinge->IsActive());
        const Vector3 direction = arm->GetTransform().Right();
        // The factor turns radians into degrees; an arm hanging straight down has its right at (0,
        // -1), so atan2 gives -90.
        const float seen = std::atan2(direction.y, direction.x) * 57.29578f;
        EXPECT_NEAR(seen, c.expected, 3.0f);
        EXPECT_NEAR(hinge->Angle(), seen, 0.5f);
        EXPECT_NEAR(arm->GetTransform().TransformPoint(hinge->anchor).Magnitude(), 0.0f, 0.02f)
            << "stays on its pin";
    }
}

TEST_F(HingeJointTest, WaitsForItsBodiesAndComplainsWithoutOne)
{
    {
        LogCapture capture;
        auto* loose = GameObject::Create("loose")->AddComponent<HingeJoint>();
        Box("anything", Vector3(5.0f, 0.0f, 0.0f), Vector3::One(), 1.0f);
        Step(3);
        EXPECT_FALSE(loose->IsActive());
        // Three steps, one message: the error must not repeat with every step.
        EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(capture.Contains("HingeJoint on 'loose' needs a RigidBody"));
    }

    GameObject* door = Box("door", Vector3(0.0f, 1.0f, 0.0f), Vector3(1.0f, 2.0f, 0.1f), 5.0f);
    door->GetComponent<RigidBody>()->SetEnabled(false);
    auto* hinge = door->AddComponent<HingeJoint>();
    hinge->axis = Vector3::Up();
    Step();
    EXPECT_FALSE(hinge->IsActive());
    door->GetComponent<RigidBody>()->SetEnabled(true);
    // The same joint, left waiting by the disabled body, is made by the first step after the body
    // is enabled.
    Step();
    EXPECT_TRUE(hinge->IsActive());
}

}  // namespace
}  // namespace physicstest
