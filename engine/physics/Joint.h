// Joint: the base of the constraints that tie the object's rigid body to another body or to the world.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine
{

class JointState;
class RigidBody;

// The joint needs a RigidBody on its own object. Its fields are read when the joint is made: at the first
// simulation step after it is enabled where both bodies are simulated. The pose of the bodies at that
// moment is the joint's rest pose. Disabling or destroying the joint frees the bodies at once.
class Joint : public Component
{
public:
    Ref<RigidBody> connectedBody;              // the other body; empty ties the joint to the world
    Vector3 anchor;                            // joint position in the object's local space (m)
    Vector3 axis = Vector3::Right();           // main axis in the object's local space (hinge, twist)
    bool autoConfigureConnectedAnchor = true;  // take connectedAnchor from where the anchor is when made
    Vector3 connectedAnchor;       // joint position in the connected body's local space, else world space (m)
    bool enableCollision = false;  // let the two bodies collide with each other

    // True while the constraint exists in the simulation.
    bool IsActive() const { return active_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class WorldState;
    JointState* state_ = nullptr;
    bool active_ = false;
};

}  // namespace engine
