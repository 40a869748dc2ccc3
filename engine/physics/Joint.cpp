/*
 * Keeps the physics world's list of joints in step with this component: added on enable, removed
 * on disable or destroy.
 */
#include "engine/physics/Joint.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WorldState.h"

namespace engine
{

void Joint::OnEnable()
{
    PhysicsWorld::Instance().State().AddJoint(*this);
}

void Joint::OnDisable()
{
    PhysicsWorld::Instance().State().RemoveJoint(*this);
}

void Joint::OnDestroy()
{
    PhysicsWorld::Instance().State().RemoveJoint(*this);
}

}  // namespace engine
