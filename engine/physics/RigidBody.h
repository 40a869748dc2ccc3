// RigidBody: makes its object, with the colliders on it and below it, a body moved by forces and contacts.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CollisionDetectionMode.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidBodyInterpolation.h"

namespace engine
{

class BodyState;

// Forces and velocity changes added at any time (a physics-step callback, a contact callback, a UI press)
// are summed and go into the next simulation step, scaled there with that step's length. Velocities are
// in world axes. Drag works as v <- v / (1 + drag * dt) per step. Writing the position or rotation
// teleports the body and its transform; moving the transform by code also teleports a dynamic body.
// A kinematic body follows its transform and pushes dynamic bodies; forces on it are dropped and velocity
// writes are kept (silently) as its velocity for when it turns dynamic. The kinematic flag can change at any
// time, contact callbacks included.
class RigidBody final : public Component
{
public:
    RigidBody();
    ~RigidBody() override;

    float Mass() const { return mass_; }
    void SetMass(float mass);  // > 0; anything else is refused with an error
    float Drag() const { return drag_; }
    void SetDrag(float drag);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float angularDrag);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);
    bool IsKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool isKinematic);
    CollisionDetectionMode GetCollisionDetectionMode() const { return collisionDetectionMode_; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);
    // Kept for the renderer; the simulation does not read it.
    RigidBodyInterpolation Interpolation() const { return interpolation_; }
    void SetInterpolation(RigidBodyInterpolation interpolation) { interpolation_ = interpolation; }
    // Joints of the body are solved with at least this many iterations (the world solves contacts with 10).
    int SolverIterations() const { return solverIterations_; }
    void SetSolverIterations(int iterations);
    int SolverVelocityIterations() const { return solverVelocityIterations_; }
    void SetSolverVelocityIterations(int iterations);

    Vector3 Velocity() const;  // of the centre of mass (m/s)
    void SetVelocity(const Vector3& velocity);
    Vector3 AngularVelocity() const;  // rad/s
    void SetAngularVelocity(const Vector3& angularVelocity);
    Vector3 Position() const;  // of the object's origin
    void SetPosition(const Vector3& position);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& rotation);

    // Centre of mass in the object's rotated frame, unscaled (m). Computed from the colliders unless set;
    // setting it (as often as every step) leaves the object's pose where it is.
    Vector3 CenterOfMass() const;
    void SetCenterOfMass(const Vector3& localCenter);
    void ResetCenterOfMass();  // back to the colliders' centre
    Vector3 WorldCenterOfMass() const;
    // Principal moments (kg m^2) from the colliders, and the rotation of their axes in the object's frame.
    Vector3 InertiaTensor() const;
    Quaternion InertiaTensorRotation() const;

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;  // velocity of the body at a world point (m/s)

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);  // in the body's axes
    // A force at a world point: the force at the centre of mass plus (point - centre) x force as torque.
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);  // in the body's axes

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class WorldState;
    BodyState* state_ = nullptr;
    float mass_ = 1.0f;          // kg
    float drag_ = 0.0f;          // linear drag (1/s)
    float angularDrag_ = 0.05f;  // angular drag (1/s)
    bool useGravity_ = true;     // the world's gravity acts on the body
    bool isKinematic_ = false;   // moved by its transform, not by forces
    CollisionDetectionMode collisionDetectionMode_ = CollisionDetectionMode::Discrete;
    RigidBodyInterpolation interpolation_ = RigidBodyInterpolation::None;
    int solverIterations_ = 6;          // position iterations for the body's joints
    int solverVelocityIterations_ = 1;  // velocity iterations for the body's joints
    bool customCenterOfMass_ = false;
    Vector3 centerOfMass_;                    // set by SetCenterOfMass (m)
    Vector3 velocity_;                        // while not simulated or kinematic (m/s)
    Vector3 angularVelocity_;                 // while not simulated or kinematic (rad/s)
    std::array<Vector3, 4> pendingForce_{};   // summed per ForceMode until the next step
    std::array<Vector3, 4> pendingTorque_{};  // summed per ForceMode until the next step
};

}  // namespace engine
