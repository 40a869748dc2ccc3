/*
 * Ties state to a RigidBody; IsKinematic answers false while rigidBody is null.
 */
#include "engine/physics/BodyState.h"

#include "engine/physics/RigidBody.h"

namespace engine
{

BodyState::BodyState(RigidBody& b) : body(b), ref(&b) {}

BodyState::~BodyState() = default;

bool BodyState::IsKinematic() const
{
    return rigidBody && rigidBody->isKinematicObject();
}

}  // namespace engine
