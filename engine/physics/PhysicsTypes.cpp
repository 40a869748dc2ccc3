/*
 * Describes the physics components, the surface material and two enums to the TypeRegistry. Each
 * registration passes a callback that fills a builder with a type name and the type's values or
 * members, plus its base where it has one. Members with logic behind them are given as getter and
 * setter pairs, plain data as member pointers. Base types come before the types that name them:
 * Collider before the four shapes, Joint before CharacterJoint.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionDetectionMode.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Joint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/EnumBuilder.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine
{

// Names are strings kept apart from the C++ identifiers: renaming a member in code leaves its
// registered name alone, while editing a string changes the name that stored data uses.
void RegisterPhysicsTypes()
{
    // Enumerators are listed by hand, so a mode added to the C++ enum has to be added here as
    // well. RigidBody's collisionDetectionMode below has this type.
    TypeRegistry::RegisterEnum<CollisionDetectionMode>(
        [](EnumBuilder<CollisionDetectionMode>& e)
        {
            e.Name("engine::CollisionDetectionMode")
                .Value("Discrete", CollisionDetectionMode::Discrete)
                .Value("Continuous", CollisionDetectionMode::Continuous)
                .Value("ContinuousDynamic", CollisionDetectionMode::ContinuousDynamic);
        });
    // No member registered below has this type; it is the mode argument of RigidBody's force and
    // torque calls.
    TypeRegistry::RegisterEnum<ForceMode>(
        [](EnumBuilder<ForceMode>& e)
        {
            e.Name("engine::ForceMode")
                .Value("Force", ForceMode::Force)
                .Value("Acceleration", ForceMode::Acceleration)
                .Value("Impulse", ForceMode::Impulse)
                .Value("VelocityChange", ForceMode::VelocityChange);
        });
    TypeRegistry::Register<PhysicsMaterial>(
        [](TypeBuilder<PhysicsMaterial>& t)
        {
            t.Name("engine::PhysicsMaterial");
            // A member pointer, so a write goes to the struct with no setter in between. Two
            // touching colliders with friction 0.6 and 0.2 give a contact friction of 0.4.
            t.Field("friction", &PhysicsMaterial::friction)
                .Tooltip("Coulomb coefficient; a contact averages");
            // Restitution has a natural span of 0 to 1. Friction is given no range, as a Coulomb
            // coefficient can exceed 1.
            t.Field("bounciness", &PhysicsMaterial::bounciness).Range(0, 1);
        });
    TypeRegistry::Register<RigidBody>(
        [](TypeBuilder<RigidBody>& t)
        {
            // Covers how a body is set up, not how it moves: velocity and pose are not registered,
            // and neither are the centre of mass and the solver iterations.
            t.Name("engine::RigidBody").Base<Component>();
            // Going through the setters keeps their rules for values set by name: a mass of 0 or a
            // drag of -1 is logged and the old value kept. SetMass also passes the change on to
            // the world, which a direct write to the member would not do.
            t.Property("mass", &RigidBody::Mass, &RigidBody::SetMass).Tooltip("(kg)");
            t.Property("drag", &RigidBody::Drag, &RigidBody::SetDrag).Tooltip("linear drag (1/s)");
            t.Property("angularDrag", &RigidBody::AngularDrag, &RigidBody::SetAngularDrag).Tooltip("(1/s)");
            t.Property("useGravity", &RigidBody::UseGravity, &RigidBody::SetUseGravity);
            t.Property("isKinematic", &RigidBody::IsKinematic, &RigidBody::SetIsKinematic);
            t.Property("collisionDetectionMode", &RigidBody::GetCollisionDetectionMode,
                       &RigidBody::SetCollisionDetectionMode);
        });
    TypeRegistry::Register<Collider>(
        [](TypeBuilder<Collider>& t)
        {
            // NoFactory because a plain Collider is not something to create; the concrete types
            // are the shapes that name it as their base.
            t.Name("engine::Collider").Base<Component>().NoFactory();
            // Described once here; the shapes refer to Collider through Base instead of repeating
            // these two.
            t.Property("isTrigger", &Collider::IsTrigger, &Collider::SetIsTrigger);
            t.Property("material", &Collider::Material, &Collider::SetMaterial);
        });
    TypeRegistry::Register<BoxCollider>(
        [](TypeBuilder<BoxCollider>& t)
        {
            t.Name("engine::BoxCollider").Base<Collider>();
            t.Property("center", &BoxCollider::Center, &BoxCollider::SetCenter).Tooltip("(m)");
            // Full lengths here, while Physics::BoxCast and OverlapBox take halves: on an unscaled
            // object, size (2, 2, 2) matches half extents (1, 1, 1).
            t.Property("size", &BoxCollider::Size, &BoxCollider::SetSize).Tooltip("full edge lengths (m)");
        });
    TypeRegistry::Register<SphereCollider>(
        [](TypeBuilder<SphereCollider>& t)
        {
            t.Name("engine::SphereCollider").Base<Collider>();
            t.Property("center", &SphereCollider::Center, &SphereCollider::SetCenter).Tooltip("(m)");
            t.Property("radius", &SphereCollider::Radius, &SphereCollider::SetRadius).Tooltip("(m)");
        });
    TypeRegistry::Register<Joint>(
        [](TypeBuilder<Joint>& t)
        {
            t.Name("engine::Joint").Base<Component>().NoFactory();
            // Joint data is registered as plain fields, so setting one stores the value and runs
            // no Joint code.
            t.Field("connectedBody", &Joint::connectedBody);
            t.Field("anchor", &Joint::anchor).Tooltip("in the object's local space (m)");
            t.Field("axis", &Joint::axis);
            t.Field("autoConfigureConnectedAnchor", &Joint::autoConfigureConnectedAnchor);
            t.Field("connectedAnchor", &Joint::connectedAnchor).Tooltip("(m)");
            t.Field("enableCollision", &Joint::enableCollision);
        });
    TypeRegistry::Register<CharacterJoint>(
        [](TypeBuilder<CharacterJoint>& t)
        {
            t.Name("engine::CharacterJoint").Base<Joint>();
            t.Field("swingAxis", &CharacterJoint::swingAxis);
            // Twist has separate low and high limits, while each of the two swings has a single
            // value.
            t.Field("lowTwistLimit", &CharacterJoint::lowTwistLimit).Tooltip("(degrees)");
            t.Field("highTwistLimit", &CharacterJoint::highTwistLimit).Tooltip("(degrees)");
            t.Field("swing1Limit", &CharacterJoint::swing1Limit).Tooltip("(degrees)");
            t.Field("swing2Limit", &CharacterJoint::swing2Limit).Tooltip("(degrees)");
        });
    TypeRegistry::Register<CapsuleCollider>(
        [](TypeBuilder<CapsuleCollider>& t)
        {
            t.Name("engine::CapsuleCollider").Base<Collider>();
            t.Property("center", &CapsuleCollider::Center, &CapsuleCollider::SetCenter).Tooltip("(m)");
            t.Property("radius", &CapsuleCollider::Radius, &CapsuleCollider::SetRadius).Tooltip("(m)");
            t.Property("height", &CapsuleCollider::Height, &CapsuleCollider::SetHeight).Tooltip("(m)");
            // The axis is chosen by number rather than by a registered enum, so the tooltip has to
            // spell out the meaning.
            t.Property("direction", &CapsuleCollider::Direction, &CapsuleCollider::SetDirection)
                .Tooltip("0 = X, 1 = Y, 2 = Z");
        });
    TypeRegistry::Register<MeshCollider>(
        [](TypeBuilder<MeshCollider>& t)
        {
            t.Name("engine::MeshCollider").Base<Collider>();
            // Registered as "mesh" although the accessors say SharedMesh. The setter compares the
            // new mesh with the previous one and may keep the shape already built; otherwise it
            // reports changed geometry.
            t.Property("mesh", &MeshCollider::SharedMesh, &MeshCollider::SetSharedMesh);
        });
}

}  // namespace engine
