/*
 * Keeps a body's settings and pending forces in the component and passes them on to the simulated
 * Bullet body. state_ is the link to that body; while it is null, getters fall back on stored or
 * default values. A typical setter checks its input, stores it and then tells WorldState, which is
 * handed the component itself and so needs the new value stored first. Forces and torques are not
 * applied when called but summed per ForceMode for the next step. OnEnable adds the body to the
 * world; OnDisable and OnDestroy take it out.
 */
#include "engine/physics/RigidBody.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BodyState.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WorldState.h"

namespace engine
{

namespace
{
WorldState& State()
{
    return PhysicsWorld::Instance().State();
}

// The enum's value is the array index, so the modes must stay numbered from 0 and within the size
// of the pending arrays.
size_t Slot(ForceMode mode)
{
    return static_cast<size_t>(mode);
}
}  // namespace

RigidBody::RigidBody() = default;

RigidBody::~RigidBody()
{
    // Normally gone at OnDisable; this only guards a body freed without its callbacks.
    if (state_)
        State().RemoveBody(*this, false);
}

void RigidBody::SetMass(float mass)
{
    // Zero is refused too, since acceleration is force divided by mass.
    if (!std::isfinite(mass) || !(mass > 0.0f))
    {
        Log::Error("RigidBody on '{0}': mass {1} must be positive; kept {2}", Name(), mass, mass_);
        return;
    }
    mass_ = mass;
    // Called with or without state_, as in the setters below, so the update has to cope with a
    // body that is not in the world.
    State().UpdateMass(*this);
}

void RigidBody::SetDrag(float drag)
{
    if (!std::isfinite(drag) || drag < 0.0f)
    {
        Log::Error("RigidBody on '{0}': drag {1} must be zero or more; kept {2}", Name(), drag, drag_);
        return;
    }
    // Stored without telling the world, unlike mass: drag is applied as part of each step.
    drag_ = drag;
}

void RigidBody::SetAngularDrag(float angularDrag)
{
    if (!std::isfinite(angularDrag) || angularDrag < 0.0f)
    {
        Log::Error("RigidBody on '{0}': angular drag {1} must be zero or more; kept {2}", Name(), angularDrag,
                   angularDrag_);
        return;
    }
    angularDrag_ = angularDrag;
}

void RigidBody::SetUseGravity(bool useGravity)
{
    useGravity_ = useGravity;
    State().UpdateGravity(*this);
}

void RigidBody::SetIsKinematic(bool isKinematic)
{
    isKinematic_ = isKinematic;
    State().UpdateKinematic(*this);
}

void RigidBody::SetCollisionDetectionMode(CollisionDetectionMode mode)
{
    collisionDetectionMode_ = mode;
    State().UpdateCcd(*this);
}

void RigidBody::SetSolverIterations(int iterations)
{
    if (iterations < 1)
    {
        Log::Error("RigidBody on '{0}': solver iterations {1} must be at least 1; kept {2}", Name(),
                   iterations, solverIterations_);
        return;
    }
    solverIterations_ = iterations;
    State().UpdateSolverIterations(*this);
}

void RigidBody::SetSolverVelocityIterations(int iterations)
{
    if (iterations < 1)
    {
        Log::Error("RigidBody on '{0}': solver velocity iterations {1} must be at least 1; kept {2}", Name(),
                   iterations, solverVelocityIterations_);
        return;
    }
    solverVelocityIterations_ = iterations;
}

Vector3 RigidBody::Velocity() const
{
    // Kinematic bodies report the motion of their last step.
    return state_ ? FromBullet(state_->rigidBody->getLinearVelocity()) : velocity_;
}

void RigidBody::SetVelocity(const Vector3& velocity)
{
    if (!IsFinite(velocity))
    {
        Log::Error("RigidBody on '{0}': velocity is not finite; kept", Name());
        return;
    }
    // While a Bullet body exists it holds the velocity, so the value is set there; velocity_ is
    // what Velocity() returns the rest of the time.
    if (state_)
        State().SetVelocity(*this, velocity);
    else
        velocity_ = velocity;
}

Vector3 RigidBody::AngularVelocity() const
{
    // Bullet gives radians per second about the world axes.
    if (state_)
        return FromBullet(state_->rigidBody->getAngularVelocity());
    return angularVelocity_;
}

void RigidBody::SetAngularVelocity(const Vector3& angularVelocity)
{
    if (!IsFinite(angularVelocity))
    {
        Log::Error("RigidBody on '{0}': angular velocity is not finite; kept", Name());
        return;
    }
    if (state_)
        State().SetAngularVelocity(*this, angularVelocity);
    else
        angularVelocity_ = angularVelocity;
}

Vector3 RigidBody::Position() const
{
    // Read from the transform, because a Bullet body's own position is its centre of mass, not the
    // object's origin.
    return GetTransform().Position();
}

void RigidBody::SetPosition(const Vector3& position)
{
    if (!IsFinite(position))
    {
        Log::Error("RigidBody on '{0}': position is not finite; kept", Name());
        return;
    }
    // Teleport takes a whole pose, so the current rotation is handed back to leave it as it is.
    State().Teleport(*this, position, GetTransform().Rotation());
}

Quaternion RigidBody::Rotation() const
{
    return GetTransform().Rotation();
}

void RigidBody::SetRotation(const Quaternion& rotation)
{
    // Normalised before the check, so a result that the division made non-finite is refused as
    // well.
    const Quaternion q = rotation.Normalized();
    if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z) || !std::isfinite(q.w))
    {
        Log::Error("RigidBody on '{0}': rotation is not finite; kept", Name());
        return;
    }
    State().Teleport(*this, GetTransform().Position(), q);
}

Vector3 RigidBody::CenterOfMass() const
{
    // A centre set by the caller wins over the automatic one, and is returned even without state_.
    if (customCenterOfMass_)
        return centerOfMass_;
    return state_ ? FromBullet(state_->autoCenter) : Vector3::Zero();
}

void RigidBody::SetCenterOfMass(const Vector3& localCenter)
{
    if (!IsFinite(localCenter))
    {
        Log::Error("RigidBody on '{0}': centre of mass is not finite; kept", Name());
        return;
    }
    // The flag marks a custom centre, not the value, so (0, 0, 0) can be chosen on purpose.
    customCenterOfMass_ = true;
    centerOfMass_ = localCenter;
    State().UpdateCenterOfMass(*this);
}

void RigidBody::ResetCenterOfMass()
{
    // centerOfMass_ keeps its old value, which CenterOfMass() ignores once the flag is off.
    customCenterOfMass_ = false;
    State().UpdateCenterOfMass(*this);
}

Vector3 RigidBody::WorldCenterOfMass() const
{
    const Transform& t = GetTransform();
    // The local centre is turned first and then moved; the object's scale is not applied. With no
    // rotation, position (0, 1, 0) and centre (0, 0.5, 0) give (0, 1.5, 0).
    return t.Position() + t.Rotation() * CenterOfMass();
}

Vector3 RigidBody::InertiaTensor() const
{
    // unitInertia is per unit of mass, and inertia grows in proportion to mass.
    if (state_)
        return FromBullet(state_->unitInertia * mass_);
    // Without state_ the body counts as a solid cube with 1 m edges, whose inertia is mass / 6
    // about each axis: 6 kg gives (1, 1, 1).
    return Vector3::One() * (mass_ / 6.0f);
}

Quaternion RigidBody::InertiaTensorRotation() const
{
    if (!state_)
        return Quaternion::Identity();
    btQuaternion q;
    state_->comFrame.getBasis().getRotation(q);
    return FromBullet(q);
}

bool RigidBody::IsSleeping() const
{
    // Kinematic bodies and bodies out of the world count as awake, and so does one in Bullet's
    // WANTS_DEACTIVATION state, which comes just before sleep.
    return state_ && !state_->IsKinematic() && state_->rigidBody->getActivationState() == ISLAND_SLEEPING;
}

void RigidBody::Sleep()
{
    if (!state_ || state_->IsKinematic())
        return;
    btRigidBody& rb = *state_->rigidBody;
    // Both velocities are cleared before sleeping, otherwise the body would carry on with its old
    // motion once woken.
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
    rb.setActivationState(ISLAND_SLEEPING);
}

void RigidBody::WakeUp()
{
    // activate also resets Bullet's deactivation timer, so idle time counted earlier does not send
    // the body straight back to sleep.
    if (state_ && !state_->IsKinematic())
        state_->rigidBody->activate(true);
}

Vector3 RigidBody::GetPointVelocity(const Vector3& worldPoint) const
{
    if (state_)
    {
        const btRigidBody& rb = *state_->rigidBody;
        // Despite its name, the Bullet function wants an offset from the centre of mass in world
        // axes, hence the subtraction.
        return FromBullet(rb.getVelocityInLocalPoint(ToBullet(worldPoint) - rb.getCenterOfMassPosition()));
    }
    // Linear velocity plus spin times lever arm: spinning at (0, 2, 0) with the point at (3, 0, 0)
    // from the centre adds (0, 0, -6).
    return velocity_ + Vector3::Cross(angularVelocity_, worldPoint - WorldCenterOfMass());
}

void RigidBody::AddForce(const Vector3& force, ForceMode mode)
{
    // A NaN added to the running sum could not be removed by later additions, so it is refused
    // before it gets there.
    if (!IsFinite(force))
    {
        Log::Error("RigidBody on '{0}': AddForce with a non-finite force; ignored", Name());
        return;
    }
    pendingForce_[Slot(mode)] += force;
}

void RigidBody::AddRelativeForce(const Vector3& force, ForceMode mode)
{
    // Turned by the rotation at the time of the call; if the object turns before the step, the
    // force keeps its world direction.
    AddForce(GetTransform().Rotation() * force, mode);
}

void RigidBody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode)
{
    if (!IsFinite(force) || !IsFinite(position))
    {
        Log::Error("RigidBody on '{0}': AddForceAtPosition with a non-finite value; ignored", Name());
        return;
    }
    const Vector3 center =
        state_ ? FromBullet(state_->rigidBody->getCenterOfMassPosition()) : WorldCenterOfMass();
    // The force acts in full on the centre wherever it is applied; the offset adds torque on top,
    // in the same mode.
    pendingForce_[Slot(mode)] += force;
    // Lever arm cross force: (10, 0, 0) applied at (0, 2, 0) from the centre gives a torque of (0,
    // 0, -20).
    pendingTorque_[Slot(mode)] += Vector3::Cross(position - center, force);
}

void RigidBody::AddTorque(const Vector3& torque, ForceMode mode)
{
    if (!IsFinite(torque))
    {
        Log::Error("RigidBody on '{0}': AddTorque with a non-finite torque; ignored", Name());
        return;
    }
    pendingTorque_[Slot(mode)] += torque;
}

void RigidBody::AddRelativeTorque(const Vector3& torque, ForceMode mode)
{
    AddTorque(GetTransform().Rotation() * torque, mode);
}

void RigidBody::OnEnable()
{
    // AddBody receives only the component, so settings made before enabling reach the world
    // through its members.
    State().AddBody(*this);
}

void RigidBody::OnDisable()
{
    State().RemoveBody(*this);
}

void RigidBody::OnDestroy()
{
    // The same call as in OnDisable; when both run, the second finds the body already removed.
    State().RemoveBody(*this);
}

}  // namespace engine
