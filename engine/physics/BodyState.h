// BodyState: one rigid body's Bullet side: the body, its compound shape and the frame of its centre of mass.
// Internal to engine/physics: it includes Bullet, which nothing outside this folder may.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/BulletHeaders.h"

namespace engine
{

class ColliderState;
class JointState;
class RigidBody;

// Bullet places a body at its centre of mass with principal axes: worldTransform = objectPose * comFrame,
// and the compound's children sit at comFrame^-1 * (their pose relative to the object). A body whose one
// collider sits exactly on that frame uses the collider's shape itself, which Bullet collides faster.
class BodyState
{
public:
    explicit BodyState(RigidBody& body);
    ~BodyState();

    bool IsKinematic() const;
    btTransform ObjectPose() const { return rigidBody->getWorldTransform() * comFrame.inverse(); }

    RigidBody& body;
    Ref<RigidBody> ref;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> rigidBody;
    std::vector<ColliderState*> children;  // solid colliders in the compound, in creation order
    std::vector<ColliderState*> triggers;  // trigger colliders that follow the body
    std::vector<JointState*> joints;       // joints that use this body
    btTransform comFrame = btTransform::getIdentity();
    btVector3 autoCenter{0, 0, 0};       // centre of mass of the colliders, in the object frame
    btVector3 unitInertia{1, 1, 1};      // principal moments per kg
    btVector3 preStepVelocity{0, 0, 0};  // linear velocity the step started with
    btTransform preStepPose = btTransform::getIdentity();  // where the step started, for the motion sweep
    btScalar sweepThreshold = 0;  // motion per step (m) above which a continuous body is swept; 0: never
    btScalar sweepRadius = 0;     // radius of the sphere swept along that motion (m)
    uint64_t transformVersion = 0;
    int layer = 0;
};

}  // namespace engine
