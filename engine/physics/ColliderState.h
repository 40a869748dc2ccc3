// ColliderState: one collider's presence in the Bullet world: its shape and whether it lives in a body's
// compound or as a collision object of its own.
// Internal to engine/physics: it includes Bullet, which nothing outside this folder may.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/physics/BulletHeaders.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/TriangleMeshData.h"

namespace engine
{

class BodyState;
class Collider;
class Transform;

class ColliderState
{
public:
    enum class Kind
    {
        Box,
        Sphere,
        Capsule,
        Mesh,
    };

    explicit ColliderState(Collider& collider);
    ~ColliderState();

    // Makes `shape` (or the mesh view and its tree) for the collider's geometry at the object's current
    // scale; false, with no shape, when the geometry cannot be used.
    bool BuildShape();
    // A mesh collider whose mesh was replaced, marked changed, or had its arrays moved: rebuild before use.
    // Asked before every query, so inline.
    bool MeshOutdated() const
    {
        const Mesh* source = static_cast<const MeshCollider&>(collider).SharedMesh().get();
        return source != meshSource ||
               (source && (source->Version() != meshVersion || (mesh && !mesh->StillBorrows(*source))));
    }
    // The shape's world pose as the transform has it now.
    btTransform PoseFromTransform() const;
    // The shape's pose relative to an ancestor's (or its own object's) unscaled pose, from local values
    // only, so that it stays exact far from the origin.
    btTransform PoseRelativeTo(const Transform& root) const;
    // The shape's world pose in the simulation.
    btTransform WorldPose() const;
    bool IsTrigger() const;
    int Layer() const;
    btCollisionShape* CollisionShape() const { return mesh ? &mesh->Shape() : shape.get(); }

    Collider& collider;
    Ref<Collider> ref;
    Kind kind = Kind::Box;
    uint64_t order = 0;
    BodyState* owner =
        nullptr;          // the attached body: the compound holding the shape, or followed as a trigger
    int childIndex = -1;  // in the owner's compound; -1 when the collider has an object of its own
    std::unique_ptr<btCollisionShape> shape;  // nullptr while the geometry is unusable
    std::unique_ptr<TriangleMeshData> mesh;
    std::unique_ptr<btCollisionObject> object;  // own object: static, mesh, or a trigger following its body
    btTransform localPose;                      // compound child: pose relative to the owner's object pose
    uint64_t transformVersion = 0;
    btVector3 scale{1, 1, 1};
    int layer = 0;  // cached object layer, compared every step
    const Mesh* meshSource = nullptr;
    uint64_t meshVersion = 0;
};

}  // namespace engine
