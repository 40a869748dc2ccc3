/*
 * Holds a body with a ConfigurableJoint under gravity, steps the simulation and reads back where
 * it is. Locked axes must keep the body in place yet leave it free to spin, and a limited axis
 * must stop it at the limit. The motions are set before the first Step.
 */
#include "engine/physics/ConfigurableJoint.h"

#include "engine/core/Object.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physicstest
{
namespace
{

using namespace engine;

class ConfigurableJointTest : public PhysicsFixture
{
};

TEST_F(ConfigurableJointTest, LockedLinearAxesHoldTheWheelUntilTheJointIsDestroyed)
{
    GameObject* wheel = Sphere("wheel", Vector3(0.0f, 3.0f, 0.0f), 0.4f, 20.0f);
    auto* body = wheel->GetComponent<RigidBody>();
    // Without drag the 5 rad/s spin should last all 50 steps, so a loss would come from the joint.
    body->SetAngularDrag(0.0f);
    auto* joint = wheel->AddComponent<ConfigurableJoint>();
    joint->xMotion = ConfigurableJointMotion::Locked;
    joint->yMotion = ConfigurableJointMotion::Locked;
    joint->zMotion = ConfigurableJointMotion::Locked;
    body->SetAngularVelocity(Vector3(5.0f, 0.0f, 0.0f));  // free to spin
    Step(50);
    EXPECT_NEAR(wheel->GetTransform().Position().y, 3.0f, 0.01f);
    EXPECT_NEAR(body->AngularVelocity().x, 5.0f, 0.1f);

    Object::Destroy(joint);
    EXPECT_FALSE(joint->IsActive());
    Step(50);
    EXPECT_LT(wheel->GetTransform().Position().y, 3.0f - 3.0f);  // about 4.9 m in a second
}

TEST_F(ConfigurableJointTest, LimitedAxesKeepTheirRange)
{
    GameObject* bob = Sphere("bob", Vector3(0.0f, 0.0f, 0.0f), 0.2f, 1.0f);
    auto* joint = bob->AddComponent<ConfigurableJoint>();
    joint->xMotion = ConfigurableJointMotion::Locked;
    joint->yMotion = ConfigurableJointMotion::Limited;
    joint->zMotion = ConfigurableJointMotion::Locked;
    joint->linearLimit = 0.5f;
    Step(100);
    // Gravity pulls the bob down from y = 0 to the lower end of its range, 0 - 0.5 = -0.5.
    EXPECT_NEAR(bob->GetTransform().Position().y, -0.5f, 0.03f);
    EXPECT_NEAR(bob->GetTransform().Position().x, 0.0f, 0.01f);
}

}  // namespace
}  // namespace physicstest
