/*
 * Forwards a collider's life cycle and changes to the WorldState of the one PhysicsWorld. state_
 * is the link: while it is null the collider is not simulated, so setters just store their value
 * and a shape is built from it later. While it is set, a change of geometry or trigger flag goes
 * to RebuildCollider at once.
 */
#include "engine/physics/Collider.h"

#include <atomic>

#include "engine/core/Transform.h"
#include "engine/physics/BodyState.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/ColliderState.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WorldState.h"

namespace engine
{

namespace
{
// Atomic, so colliders constructed on different threads still get distinct numbers; the first one
// gets 1.
std::atomic<uint64_t> nextCreationOrder{0};
}

Collider::Collider() : creationOrder_(++nextCreationOrder) {}

Collider::~Collider()
{
    // Normally gone at OnDisable; this only guards a collider freed without its callbacks (no exits then).
    if (state_)
        PhysicsWorld::Instance().State().RemoveCollider(*this, false);
}

void Collider::SetIsTrigger(bool isTrigger)
{
    if (isTrigger_ == isTrigger)
        return;
    isTrigger_ = isTrigger;
    if (state_)
        PhysicsWorld::Instance().State().RebuildCollider(*this);
}

void Collider::SetMaterial(const PhysicsMaterial& material)
{
    material_ = material;  // read by every new contact point
}

RigidBody* Collider::AttachedRigidbody() const
{
    return state_ && state_->owner ? &state_->owner->body : nullptr;
}

Bounds Collider::GetBounds() const
{
    // The sync comes before state_ and the shape are tested and read below, so that the box
    // reflects transform changes made since the last step.
    if (state_)
        PhysicsWorld::Instance().State().SyncForQuery();
    if (!state_ || !state_->CollisionShape())
        return Bounds(GetTransform().Position(), Vector3::Zero());
    btVector3 lo, hi;
    state_->CollisionShape()->getAabb(state_->WorldPose(), lo, hi);
    Bounds bounds;
    bounds.SetMinMax(FromBullet(lo), FromBullet(hi));
    return bounds;
}

void Collider::OnEnable()
{
    PhysicsWorld::Instance().State().AddCollider(*this);
}

void Collider::OnDisable()
{
    PhysicsWorld::Instance().State().RemoveCollider(*this);
}

void Collider::OnDestroy()
{
    PhysicsWorld::Instance().State().RemoveCollider(*this);
}

bool Collider::KeepShapeForCopyOf(const Mesh& previous)
{
    return state_ && PhysicsWorld::Instance().State().KeepMeshShape(*this, previous);
}

void Collider::GeometryChanged()
{
    if (state_)
        PhysicsWorld::Instance().State().RebuildCollider(*this);
}

}  // namespace engine
