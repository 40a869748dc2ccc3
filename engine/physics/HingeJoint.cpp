/*
 * Derives the hinge angle afresh on each call from the two bodies' current object poses and the
 * rest rotation and axis held in the joint's JointState.
 */
#include "engine/physics/HingeJoint.h"

#include <cmath>

#include "engine/physics/BodyState.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/JointState.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WorldState.h"

namespace engine
{

float HingeJoint::Angle() const
{
    const JointState* js = WorldState::StateOf(*this);
    if (!js || !js->constraint || !js->bodyA)
        return 0.0f;
    const btQuaternion a = js->bodyA->ObjectPose().getRotation();
    const btQuaternion b = js->bodyB ? js->bodyB->ObjectPose().getRotation() : btQuaternion::getIdentity();
    // The turn since the rest pose, expressed in B's frame, then its twist about the hinge axis.
    const btQuaternion delta = (b.inverse() * a) * js->restRelative.inverse();
    const btScalar along = btVector3(delta.x(), delta.y(), delta.z()).dot(js->axisInB);
    // atan2 yields half the turn, so the doubled value can leave the (-180, 180] range. A 90
    // degree turn whose quaternion comes out negated gives 2 x -135 = -270, which the wrap below
    // brings back to 90.
    btScalar angle = btScalar(2) * std::atan2(along, delta.w());
    const btScalar pi = btScalar(3.14159265358979);
    if (angle > pi)
        angle -= btScalar(2) * pi;
    else if (angle <= -pi)
        angle += btScalar(2) * pi;
    return static_cast<float>(angle * btScalar(180.0 / 3.14159265358979));
}

}  // namespace engine
