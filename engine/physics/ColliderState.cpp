/*
 * Builds the Bullet shape for one collider and works out where that shape is. The constructor
 * fixes the kind, BuildShape makes a primitive or a triangle mesh from the collider's values and
 * the object's scale, and the pose methods place it. Scale is baked into the shape, because a
 * Bullet transform carries rotation and position alone. BuildShape must run again after a change
 * of scale or geometry.
 */
#include "engine/physics/ColliderState.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BodyState.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"

namespace engine
{

namespace
{
// Bullet needs some volume; a collider authored flat still gets a sliver.
constexpr btScalar kMinExtent = btScalar(1e-4);

// Collider has no common centre accessor, so the type is found by cast. A mesh collider falls
// through to zero: it has no centre offset.
Vector3 CenterOf(const Collider& c)
{
    if (auto* box = dynamic_cast<const BoxCollider*>(&c))
        return box->Center();
    if (auto* sphere = dynamic_cast<const SphereCollider*>(&c))
        return sphere->Center();
    if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&c))
        return capsule->Center();
    return Vector3::Zero();
}
}  // namespace

// BuildShape casts statically by this kind, and what is left over counts as a box, so a new
// collider type needs its own branch here.
ColliderState::ColliderState(Collider& c) : collider(c), ref(&c), order(c.CreationOrder())
{
    if (dynamic_cast<const SphereCollider*>(&c))
        kind = Kind::Sphere;
    else if (dynamic_cast<const CapsuleCollider*>(&c))
        kind = Kind::Capsule;
    else if (dynamic_cast<const MeshCollider*>(&c))
        kind = Kind::Mesh;
    else
        kind = Kind::Box;
}

ColliderState::~ColliderState() = default;

bool ColliderState::IsTrigger() const
{
    return collider.IsTrigger();
}

int ColliderState::Layer() const
{
    return collider.GetGameObject().Layer();
}

bool ColliderState::BuildShape()
{
    // Both are dropped first, so a failed build leaves CollisionShape() null rather than a stale
    // shape.
    shape.reset();
    mesh.reset();
    const Vector3 lossy = collider.GetTransform().LossyScale();
    // The signed scale is kept for the mesh build, where mirroring matters; the symmetric
    // primitives below use its absolute value.
    scale = ToBullet(lossy);
    const btVector3 size = scale.absolute();

    switch (kind)
    {
        case Kind::Box:
        {
            const auto& box = static_cast<const BoxCollider&>(collider);
            // btBoxShape takes half extents: size 2 at scale -3 gives 3, and a size of 0 is raised
            // to kMinExtent.
            btVector3 half = (ToBullet(box.Size()).absolute() * size) * btScalar(0.5);
            half.setMax(btVector3(kMinExtent, kMinExtent, kMinExtent));
            shape = std::make_unique<btBoxShape>(half);
            break;
        }
        case Kind::Sphere:
        {
            const auto& sphere = static_cast<const SphereCollider&>(collider);
            // A sphere cannot be stretched, so the largest axis wins: radius 0.5 at scale (1, 2,
            // -3) gives 1.5.
            const btScalar radius = std::max(std::fabs(sphere.Radius()) * size[size.maxAxis()], kMinExtent);
            shape = std::make_unique<btSphereShape>(radius);
            break;
        }
        case Kind::Capsule:
        {
            const auto& capsule = static_cast<const CapsuleCollider&>(collider);
            const int axis = capsule.Direction();
            // The two axes across the length: for direction 1 (Y) these are 2 (Z) and 0 (X).
            const btScalar across = std::max(size[(axis + 1) % 3], size[(axis + 2) % 3]);
            const btScalar radius = std::max(std::fabs(capsule.Radius()) * across, kMinExtent);
            const btScalar length = std::fabs(capsule.Height()) * size[axis];
            // Bullet's capsule height leaves out the caps: length 2 with radius 0.5 gives a
            // cylinder of 1, and length 0.5 gives 0, not -0.5.
            const btScalar cylinder = std::max(length - btScalar(2) * radius, btScalar(0));
            if (axis == 0)
                shape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
            else if (axis == 2)
                shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
            else
                shape = std::make_unique<btCapsuleShape>(radius, cylinder);
            break;
        }
        case Kind::Mesh:
        {
            const auto& meshCollider = static_cast<const MeshCollider&>(collider);
            const MeshPtr& source = meshCollider.SharedMesh();
            // Recorded before the early returns, so that MeshOutdated does not report a missing or
            // unusable mesh again until it is replaced or its version changes.
            meshSource = source.get();
            meshVersion = source ? source->Version() : 0;
            if (!source)
                return false;
            mesh = TriangleMeshData::Build(source, scale, collider.Name());
            if (!mesh)
                return false;
            break;
        }
    }
    // The shape holds a raw pointer to this state, which must therefore outlive it.
    CollisionShape()->setUserPointer(this);
    return true;
}

btTransform ColliderState::PoseFromTransform() const
{
    const Transform& t = collider.GetTransform();
    const Vector3 center = kind == Kind::Mesh ? t.Position() : t.TransformPoint(CenterOf(collider));
    return MakeTransform(center, t.Rotation());
}

// Climbs from the collider to root, carrying the centre p and rotation q up one parent at a time.
// root must be the collider's own transform or an ancestor; otherwise the climb runs on to the top
// of the hierarchy.
btTransform ColliderState::PoseRelativeTo(const Transform& root) const
{
    const Transform* t = &collider.GetTransform();
    const Vector3 center = kind == Kind::Mesh ? Vector3::Zero() : CenterOf(collider);
    if (t == &root)
        return btTransform(btQuaternion::getIdentity(), ToBullet(Vector3::Scale(root.LossyScale(), center)));
    // With no rotation, a child at x = 1 with scale 2 and centre 0.5 gives p = 1 + 2 * 0.5 = 2.
    Vector3 p = t->LocalPosition() + t->LocalRotation() * Vector3::Scale(t->LocalScale(), center);
    Quaternion q = t->LocalRotation();
    for (t = t->Parent(); t && t != &root; t = t->Parent())
    {
        p = t->LocalPosition() + t->LocalRotation() * Vector3::Scale(t->LocalScale(), p);
        q = t->LocalRotation() * q;
    }
    // Root's own scale is applied last, since the target frame is unscaled: p = 2 under a root
    // scale of 3 ends at 6.
    return btTransform(ToBullet(q), ToBullet(Vector3::Scale(root.LossyScale(), p)));
}

btTransform ColliderState::WorldPose() const
{
    if (object)
        return object->getWorldTransform();
    // The body's world transform and the child transforms both refer to the centre-of-mass frame,
    // so their product is the world pose without comFrame.
    if (owner && childIndex >= 0)
        return owner->rigidBody->getWorldTransform() * owner->compound->getChildTransform(childIndex);
    return PoseFromTransform();
}

}  // namespace engine
