// JointState: one joint's Bullet constraint and its frames, kept relative to the bodies' object poses.
// Internal to engine/physics: it includes Bullet, which nothing outside this folder may.
#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/physics/BulletHeaders.h"

namespace engine
{

class BodyState;
class Joint;

class JointState
{
public:
    explicit JointState(Joint& joint);
    ~JointState();

    // Bullet's frames follow the bodies' centre-of-mass frames; call after one of them moves.
    void UpdateFrames();

    Joint& joint;
    BodyState* bodyA = nullptr;
    BodyState* bodyB = nullptr;  // nullptr: tied to the world
    std::unique_ptr<btTypedConstraint> constraint;
    btTransform frameA;         // joint frame relative to A's object pose
    btTransform frameB;         // relative to B's object pose, or the world frame
    btQuaternion restRelative;  // B^-1 * A object rotations at the rest pose
    btVector3 axisInB;          // the main axis at the rest pose, in B's object frame
    bool reportedMissingBody = false;
};

}  // namespace engine
