// WorldState: the Bullet world behind PhysicsWorld and the bookkeeping that ties it to the components.
// Internal to engine/physics: it includes Bullet, which nothing outside this folder may.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BulletHeaders.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/StillPairAlgorithm.h"

namespace engine
{

class BodyState;
class Collider;
class ColliderState;
class Joint;
class JointState;
class Mesh;
class RigidBody;

// Every Bullet call happens here, outside any user callback; callbacks run only after Bullet's step has
// returned, so they may add, remove or switch anything at once. When the last component leaves, the Bullet
// world is dropped, so the next run starts from a fresh one and repeats bit for bit.
class WorldState
{
public:
    // btCollisionObject user index: what the user pointer is.
    static constexpr int kBodyObject = 1;      // BodyState
    static constexpr int kColliderObject = 2;  // ColliderState

    WorldState();
    ~WorldState();

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider, bool raiseExits = true);
    void RebuildCollider(Collider& collider);  // geometry or trigger flag changed
    // The mesh collider now holds a copy of `previous`: keeps the shape when the geometry is the same.
    bool KeepMeshShape(Collider& collider, const Mesh& previous);

    void AddBody(RigidBody& body);
    // rehome: its colliders go to the next body up or become static (else they wait, out of the world).
    void RemoveBody(RigidBody& body, bool rehome = true);
    void UpdateMass(RigidBody& body);
    void UpdateGravity(RigidBody& body);
    void UpdateKinematic(RigidBody& body);
    void UpdateCcd(RigidBody& body);
    void UpdateCenterOfMass(RigidBody& body);
    void UpdateSolverIterations(RigidBody& body);
    void Teleport(RigidBody& body, const Vector3& position, const Quaternion& rotation);
    void SetVelocity(RigidBody& body, const Vector3& velocity);
    void SetAngularVelocity(RigidBody& body, const Vector3& angularVelocity);

    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);

    const Vector3& Gravity() const { return gravity_; }
    void SetGravity(const Vector3& gravity);
    bool LayersCollide(int a, int b) const { return (layerMatrix_[static_cast<size_t>(a)] >> b) & 1u; }
    void SetLayersCollide(int a, int b, bool collide);

    void Simulate(float dt);
    // Picks up transforms, layers and meshes changed by code since the last look.
    void SyncTransforms();
    // The same before a query, in play and edit mode alike; when no transform anywhere has moved since the
    // last sync only the meshes are looked at, so back-to-back queries cost nothing here.
    void SyncForQuery();

    btDiscreteDynamicsWorld* World() const { return world_.get(); }
    const std::vector<ColliderState*>& Colliders() const { return colliders_; }
    static ColliderState* Resolve(const btCollisionObject* object, int childIndex);
    // The collider whose own object (not a compound's child) a pair algorithm was handed; null otherwise.
    static const ColliderState* OwnCollider(const btCollisionObjectWrapper* wrap);
    static BodyState* StateOf(const RigidBody& body);
    static ColliderState* StateOf(const Collider& collider);
    static JointState* StateOf(const Joint& joint);

private:
    class PairFilter : public btOverlapFilterCallback
    {
    public:
        explicit PairFilter(const WorldState& owner) : owner_(owner) {}
        bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

    private:
        const WorldState& owner_;
    };

    void EnsureWorld();
    void DropWorldIfEmpty();
    void RegisterWithRuntime();

    BodyState* FindOwner(const Collider& collider, const BodyState* excluded) const;
    void Place(ColliderState& cs);    // into the owner's compound or as an object of its own
    void Unplace(ColliderState& cs);  // out of the world, shape kept
    void MakeOwnObject(ColliderState& cs);
    void RebuildBody(BodyState& bs);
    void ApplyMass(BodyState& bs);
    void ApplyMotionType(BodyState& bs);
    void ApplyCcd(BodyState& bs);
    void SetComFrame(BodyState& bs, const btTransform& comFrame);
    void Readd(btCollisionObject& object);

    void BuildPendingJoints();
    void BuildJoint(JointState& js);
    void DropJoint(JointState& js);
    void ApplySolverIterations(JointState& js);

    void ApplyForcesAndDrag(float dt);
    void SweepFastBodies();
    void WriteTransforms();

    Vector3 gravity_{0.0f, -9.81f, 0.0f};
    std::array<uint32_t, 32> layerMatrix_;
    PairFilter filter_;

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<StillPairAlgorithm::CreateFunc> stillMesh_;         // convex first, mesh second
    std::unique_ptr<StillPairAlgorithm::CreateFunc> stillMeshSwapped_;  // mesh first
    std::unique_ptr<StillPairAlgorithm::CreateFunc> stillBoxes_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    std::vector<ColliderState*> colliders_;  // registration order
    std::vector<ColliderState*> meshes_;     // the mesh colliders among them, in the same order
    uint64_t syncedVersion_ = 0;             // Transform::LatestVersion() at the last full sync
    std::vector<BodyState*> bodies_;
    std::vector<JointState*> joints_;
    ContactTracker contacts_;
    int busy_ = 0;  // inside Simulate: the world is dropped afterwards, not under our feet
};

}  // namespace engine
