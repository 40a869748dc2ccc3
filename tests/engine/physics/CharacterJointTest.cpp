/*
 * Drives a limb against both ends of its joint's twist range and measures where it stops. The test
 * sets no limits itself, so it pins the joint's defaults of 70 and -20 degrees.
 */
#include "engine/physics/CharacterJoint.h"

#include <cmath>

#include "tests/engine/physics/PhysicsFixture.h"

namespace physicstest
{
namespace
{

using namespace engine;

class CharacterJointTest : public PhysicsFixture
{
};

TEST_F(CharacterJointTest, TwistStopsAtTheUnevenLimits)
{
    struct Case
    {
        float spin;      // rad/s about the twist axis (+x)
        float expected;  // degrees
    } cases[] = {{4.0f, 70.0f}, {-4.0f, -20.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.spin);
        Reset();
        Physics::SetGravity(Vector3::Zero());
        GameObject* limb = Box("limb", Vector3(0.5f, 0.0f, 0.0f), Vector3(1.0f, 0.2f, 0.2f), 1.0f);
        auto* body = limb->GetComponent<RigidBody>();
        body->SetAngularDrag(0.0f);
        auto* joint = limb->AddComponent<CharacterJoint>();
        // The box is 1 long and centred at x = 0.5, so this anchor lies at the world origin.
        joint->anchor = Vector3(-0.5f, 0.0f, 0.0f);
        Step();
        for (int i = 0; i < 100; ++i)
        {
            // Renewed before each step, because the limit takes the spin away.
            body->SetAngularVelocity(Vector3(c.spin, 0.0f, 0.0f));
            Step();
        }
        const Vector3 up = limb->GetTransform().Up();
        const float twist = std::atan2(up.z, up.y) * 57.29578f;  // +x turns +y towards +z
        EXPECT_NEAR(twist, c.expected, 6.0f);
    }
}

}  // namespace
}  // namespace physicstest
