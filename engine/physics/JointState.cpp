/*
 * Converts a joint's stored frames from object space to centre-of-mass space and hands them to its
 * Bullet constraint.
 */
#include "engine/physics/JointState.h"

#include "engine/physics/BodyState.h"

namespace engine
{

JointState::JointState(Joint& j) : joint(j) {}

JointState::~JointState() = default;

void JointState::UpdateFrames()
{
    if (!constraint || !bodyA)
        return;
    const btTransform inA = bodyA->comFrame.inverse() * frameA;
    // Without a second body, frameB is already in world space and goes through unchanged.
    const btTransform inB = bodyB ? bodyB->comFrame.inverse() * frameB : frameB;
    // btTypedConstraint has no setFrames of its own, so the concrete type must be found first.
    if (auto* hinge = dynamic_cast<btHingeConstraint*>(constraint.get()))
        hinge->setFrames(inA, inB);
    else if (auto* cone = dynamic_cast<btConeTwistConstraint*>(constraint.get()))
        cone->setFrames(inA, inB);
    else if (auto* dof = dynamic_cast<btGeneric6DofSpring2Constraint*>(constraint.get()))
        dof->setFrames(inA, inB);
}

}  // namespace engine
