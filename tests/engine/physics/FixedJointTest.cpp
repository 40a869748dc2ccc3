/*
 * Joins an arm to a torso with a FixedJoint and steps the pair through free and kinematic phases
 * in turn. The arm's place in the torso's own frame is taken before the first step and compared at
 * the end, so the check holds wherever the pair falls and however it turns.
 */
#include "engine/physics/FixedJoint.h"

#include "tests/engine/physics/PhysicsFixture.h"

namespace physicstest
{
namespace
{

using namespace engine;

class FixedJointTest : public PhysicsFixture
{
};

TEST_F(FixedJointTest, JoinedBodiesMoveAsOneThroughKinematicSwitches)
{
    Box("floor", Vector3(0.0f, -0.5f, 0.0f), Vector3(20.0f, 1.0f, 20.0f));
    // Overlapping on purpose: joined bodies do not collide with each other.
    GameObject* torso = Box("torso", Vector3(0.0f, 3.0f, 0.0f), Vector3(1.0f, 1.0f, 0.5f), 20.0f);
    GameObject* arm = Box("arm", Vector3(0.8f, 3.2f, 0.0f), Vector3(1.0f, 0.3f, 0.3f), 3.0f);
    auto* joint = arm->AddComponent<FixedJoint>();
    joint->connectedBody = torso->GetComponent<RigidBody>();
    RigidBody* bodies[] = {torso->GetComponent<RigidBody>(), arm->GetComponent<RigidBody>()};
    const Vector3 offset = torso->GetTransform().InverseTransformPoint(arm->GetTransform().Position());

    Step();
    ASSERT_TRUE(joint->IsActive());
    EXPECT_NEAR(joint->connectedAnchor.x, 0.8f, 1e-4f) << "configured from the rest pose";
    // Held as a group, then let go, then caught again: the joint stays and holds.
    for (RigidBody* body : bodies)
        body->SetIsKinematic(true);
    const Vector3 held = torso->GetTransform().Position();
    Step(20);
    // Compared exactly, since a kinematic body must not drift at all under gravity.
    EXPECT_EQ(torso->GetTransform().Position(), held);
    for (RigidBody* body : bodies)
        body->SetIsKinematic(false);
    bodies[0]->AddTorque(Vector3(0.0f, 0.0f, 40.0f), ForceMode::Impulse);
    Step(30);
    for (RigidBody* body : bodies)
        body->SetIsKinematic(true);
    // Read in mid-motion, right after the switch: the speed left from the impulse and the fall
    // must not carry the torso on.
    const Vector3 caught = torso->GetTransform().Position();
    Step(10);
    EXPECT_EQ(torso->GetTransform().Position(), caught);
    for (RigidBody* body : bodies)
        body->SetIsKinematic(false);
    Step(150);

    EXPECT_TRUE(joint->IsActive());
    // The floor's top is at -0.5 + 0.5 = 0 and the torso started at y = 3.
    EXPECT_LT(torso->GetTransform().Position().y, 1.5f) << "fell and lies on the floor";
    const Vector3 now = torso->GetTransform().InverseTransformPoint(arm->GetTransform().Position());
    EXPECT_NEAR(Vector3::Distance(now, offset), 0.0f, 0.02f);
}

}  // namespace
}  // namespace physicstest
