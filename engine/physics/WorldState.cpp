// Sections: pair filter and set-up; colliders (placing a shape in a compound or as its own object); bodies
// (compound, centre-of-mass frame, mass, motion type, teleports); joints; gravity and layers; stepping
// (sync from transforms, forces and drag, the step, motion sweeps, transforms written back).
#include "engine/physics/WorldState.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BodyState.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderState.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/JointState.h"
#include "engine/physics/MassProperties.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/StillPairAlgorithm.h"

namespace engine
{

namespace
{
// Every bit is set, as group and as mask, so Bullet's own group test lets everything through and
// layers are decided by PairFilter.
constexpr int kAllGroups = -1;
constexpr int kContactIterations = 10;             // the solver's iterations for contacts
constexpr int kManifoldPool = 512;                 // contact manifolds and pair algorithms kept ready
constexpr btScalar kLinearSleep = btScalar(0.1);   // below this speed (m/s) for 2 s a body may sleep
constexpr btScalar kAngularSleep = btScalar(0.1);  // rad/s
constexpr btScalar kDegToRad = btScalar(3.14159265358979 / 180.0);

// Friction and bounciness are averaged per contact point from the two colliders touching there.
bool CombineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                      const btCollisionObjectWrapper* wrap1, int, int index1)
{
    // For a body the index is a child number in its compound. For an object that is one collider
    // it may be a triangle number instead, which Resolve ignores.
    const ColliderState* a = WorldState::Resolve(wrap0->getCollisionObject(), index0);
    const ColliderState* b = WorldState::Resolve(wrap1->getCollisionObject(), index1);
    // When a side has no collider to answer for it, the point keeps the values Bullet gave it.
    // Otherwise the plain mean applies: frictions 0.2 and 0.6 give 0.4.
    if (a && b)
    {
        const PhysicsMaterial& ma = a->collider.Material();
        const PhysicsMaterial& mb = b->collider.Material();
        point.m_combinedFriction = (ma.friction + mb.friction) * btScalar(0.5);
        point.m_combinedRestitution = (ma.bounciness + mb.bounciness) * btScalar(0.5);
    }
    return true;
}

// Scale is left out, since a rigid pose cannot hold it; a collider whose scale changes gets a new
// shape through RebuildCollider.
btTransform PoseOf(const Transform& t)
{
    return MakeTransform(t.Position(), t.Rotation());
}

// Origins may differ by 1e-5, the root of the squared limit, and rotations by about a thousandth
// of a radian.
bool NearlyEqual(const btTransform& a, const btTransform& b)
{
    if ((a.getOrigin() - b.getOrigin()).length2() > btScalar(1e-10))
        return false;
    // q and -q are the same rotation, so the sign of the dot product is dropped.
    return std::fabs(a.getRotation().dot(b.getRotation())) > btScalar(1.0 - 1e-7);
}

bool NearlyEqual(const btVector3& a, const btVector3& b)
{
    // The tolerance grows with the vector: 1e-6 up to length 1, then a millionth of the length, so
    // 1e-4 at length 100.
    return (a - b).length2() <= btScalar(1e-12) * std::max(btScalar(1), a.length2());
}

// The list must already be sorted by `order`; an item with an equal order goes after those
// present. Compound children follow this order and not the order in which colliders were added.
template <class T>
void InsertByOrder(std::vector<T*>& list, T* item)
{
    list.insert(std::upper_bound(list.begin(), list.end(), item,
                                 [](const T* x, const T* y) { return x->order < y->order; }),
                item);
}

// Returns how many entries it took out.
template <class T>
size_t Erase(std::vector<T*>& list, const T* item)
{
    // std::remove keeps the remaining entries in sequence, so a list built by InsertByOrder stays
    // sorted. An absent item gives 0.
    const auto end = std::remove(list.begin(), list.end(), item);
    const size_t removed = static_cast<size_t>(list.end() - end);
    list.erase(end, list.end());
    return removed;
}

// btMatrix3x3 takes its nine numbers row by row, so the columns are interleaved here.
btMatrix3x3 FromColumns(const btVector3& c0, const btVector3& c1, const btVector3& c2)
{
    return btMatrix3x3(c0.x(), c1.x(), c2.x(), c0.y(), c1.y(), c2.y(), c0.z(), c1.z(), c2.z());
}

// What the pair filter needs to know about a collision object.
struct ObjectInfo
{
    // For a collider with its own object this is the owning body's state, or null when it stands
    // alone.
    const BodyState* body = nullptr;
    // Stays false for a null object or one carrying neither of our user indices; the pair filter
    // then lets the pair through.
    bool known = false;
    bool trigger = false;
    // True when the object is, or belongs to, a body that is not kinematic.
    bool dynamic = false;
    int layer = 0;
};

ObjectInfo Describe(const btCollisionObject* object)
{
    ObjectInfo info;
    if (!object)
        return info;
    if (object->getUserIndex() == WorldState::kBodyObject)
    {
        const auto* bs = static_cast<const BodyState*>(object->getUserPointer());
        // A body is one object to Bullet however many colliders it has, so its own layer stands
        // for all its solid children.
        info = {bs, true, false, !bs->IsKinematic(), bs->layer};
    }
    else if (object->getUserIndex() == WorldState::kColliderObject)
    {
        const auto* cs = static_cast<const ColliderState*>(object->getUserPointer());
        // The trigger state is read from the response flag that MakeOwnObject sets. A collider
        // with no owner is static, so it counts as not dynamic.
        info = {cs->owner, true, !object->hasContactResponse(), cs->owner && !cs->owner->IsKinematic(),
                cs->layer};
    }
    return info;
}
}  // namespace

// Bullet asks this when a pair forms and keeps the answer while the boxes overlap. After a change
// of layer or motion type the object has to leave the world and come back, as Readd and
// UpdateKinematic do.
bool WorldState::PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                                     btBroadphaseProxy* proxy1) const
{
    const ObjectInfo a = Describe(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
    const ObjectInfo b = Describe(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
    if (!a.known || !b.known)
        return true;
    // A body's triggers do not report the body that carries them, nor each other.
    if (a.body && a.body == b.body)
        return false;
    if (!owner_.LayersCollide(a.layer, b.layer))
        return false;
    // Decided before the motion types are compared: a kinematic body inside a static trigger must
    // be reported although neither is dynamic. A trigger carried by a body also meets static
    // colliders.
    if (a.trigger || b.trigger)
        return a.body || b.body;  // a static trigger reports bodies only
    // Solid pairs need one side that the solver can move; static or kinematic against the same is
    // dropped.
    return a.dynamic || b.dynamic;
}

WorldState::WorldState() : filter_(*this)
{
    // Each row is a layer and each bit the other layer, so at the start every layer collides with
    // every other and with itself.
    layerMatrix_.fill(0xFFFFFFFFu);
}

WorldState::~WorldState()
{
    // Only at process exit; the components are gone by then or never come back.
    for (JointState* js : joints_)
        delete js;
    for (ColliderState* cs : colliders_)
        delete cs;
    for (BodyState* bs : bodies_)
        delete bs;
}

// The world is made when the first collider or body is added and dropped again by
// DropWorldIfEmpty. Each part takes raw pointers to those made before it, which fixes the order
// here and the reverse order there.
void WorldState::EnsureWorld()
{
    if (world_)
        return;
    // The default pools hold 4,096 contact manifolds and pair algorithms, written through at creation
    // (4 MB resident); a level uses a few hundred, and a full pool falls back to the heap.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = kManifoldPool;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = kManifoldPool;
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
    dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
    // Convex shapes against meshes and boxes against boxes: the library's algorithms, or the same that
    // repeat a still trigger's last result.
    using Still = StillPairAlgorithm;
    const btPoolAllocator& algorithmPool = *configuration_->getCollisionAlgorithmPool();
    // The dispatcher keeps plain pointers to these creators, so they must outlive it.
    stillMesh_ =
        std::make_unique<Still::CreateFunc>(Still::Test::ConvexMesh, false, &CombineMaterials, algorithmPool);
    stillMeshSwapped_ =
        std::make_unique<Still::CreateFunc>(Still::Test::ConvexMesh, true, &CombineMaterials, algorithmPool);
    stillBoxes_ =
        std::make_unique<Still::CreateFunc>(Still::Test::BoxBox, false, &CombineMaterials, algorithmPool);
    for (int type = 0; type < CONCAVE_SHAPES_START_HERE; ++type)
    {
        if (!btBroadphaseProxy::isConvex(type))
            continue;
        // The dispatcher looks algorithms up by first and second shape type, so mesh against
        // convex needs its own entry, with the swapped creator.
        dispatcher_->registerCollisionCreateFunc(type, TRIANGLE_MESH_SHAPE_PROXYTYPE, stillMesh_.get());
        dispatcher_->registerCollisionCreateFunc(TRIANGLE_MESH_SHAPE_PROXYTYPE, type,
                                                 stillMeshSwapped_.get());
    }
    dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, stillBoxes_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    // The cache keeps a pointer to filter_, a member of this object, so the filter outlives each
    // world made here.
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get());
    world_->setGravity(ToBullet(gravity_));
    world_->setForceUpdateAllAabbs(false);  // static objects are updated when they are moved
    world_->getSolverInfo().m_numIterations = kContactIterations;
    // A global hook in Bullet, called for contacts of objects flagged CF_CUSTOM_MATERIAL_CALLBACK.
    // MakeOwnObject and AddBody both set that flag; without it the material averages would not be
    // applied.
    gContactAddedCallback = &CombineMaterials;
}

// Simulate holds busy_ above zero, so removing the last collider or body during a step cannot free
// what the step still uses; it calls this again at its end. Joints do not keep the world up,
// because RemoveBody has already dropped their constraints.
void WorldState::DropWorldIfEmpty()
{
    if (busy_ > 0 || !world_ || !colliders_.empty() || !bodies_.empty())
        return;
    contacts_.Clear();
    // Users go before what they point to: the world first, the dispatcher before the creators
    // registered with it, and the configuration with its pools last.
    world_.reset();
    solver_.reset();
    broadphase_.reset();
    dispatcher_.reset();
    stillMesh_.reset();
    stillMeshSwapped_.reset();
    stillBoxes_.reset();
    configuration_.reset();
}

void WorldState::RegisterWithRuntime()
{
    // Set again on each added collider or body; repeating it hands over the same instance.
    Runtime::SetPhysicsSimulator(&PhysicsWorld::Instance());
}

const ColliderState* WorldState::OwnCollider(const btCollisionObjectWrapper* wrap)
{
    const btCollisionObject* object = wrap->getCollisionObject();
    // While Bullet works through a compound, the wrapper holds a child's shape and not the
    // object's. Null is returned then, and for bodies, so a result stands for a collider whose
    // whole object is being tested.
    if (object->getUserIndex() != kColliderObject || wrap->getCollisionShape() != object->getCollisionShape())
        return nullptr;
    return static_cast<const ColliderState*>(object->getUserPointer());
}

// Turns what Bullet reports, an object and a child number, back into a collider. Callers must
// expect null, for foreign objects and for bodies where the child cannot be told.
ColliderState* WorldState::Resolve(const btCollisionObject* object, int childIndex)
{
    if (!object)
        return nullptr;
    if (object->getUserIndex() == kColliderObject)
        return static_cast<ColliderState*>(object->getUserPointer());
    if (object->getUserIndex() == kBodyObject)
    {
        const auto* bs = static_cast<const BodyState*>(object->getUserPointer());
        // childIndex counts in the order of bs->children, which RebuildBody keeps equal to the
        // order in the compound.
        if (childIndex >= 0 && childIndex < static_cast<int>(bs->children.size()))
            return bs->children[static_cast<size_t>(childIndex)];
        // A body that uses its lone collider's shape directly has no compound, so Bullet gives no
        // child number and the one child is meant. With three children and index -1 the answer is
        // null.
        return bs->children.size() == 1 ? bs->children.front() : nullptr;
    }
    return nullptr;
}

// The three StateOf functions read a component's private back pointer, which is null before the
// matching Add call and after the matching Remove call.
BodyState* WorldState::StateOf(const RigidBody& body)
{
    return body.state_;
}
ColliderState* WorldState::StateOf(const Collider& collider)
{
    return collider.state_;
}
JointState* WorldState::StateOf(const Joint& joint)
{
    return joint.state_;
}

// ---- Colliders ----

BodyState* WorldState::FindOwner(const Collider& collider, const BodyState* excluded) const
{
    // The search starts at the collider's own object and goes up, so the nearest body wins. A
    // RigidBody without a state is not simulated and is passed over, which lets a body further up
    // take the collider.
    for (const Transform* t = &collider.GetTransform(); t; t = t->Parent())
        if (const RigidBody* rb = t->GetGameObject().GetComponent<RigidBody>())
            if (rb->state_ && rb->state_ != excluded)
                return rb->state_;
    return nullptr;
}

void WorldState::AddCollider(Collider& collider)
{
    if (collider.state_)
        return;
    EnsureWorld();
    RegisterWithRuntime();
    auto* cs = new ColliderState(collider);
    collider.state_ = cs;
    colliders_.push_back(cs);
    // A second list of the mesh colliders alone, so SyncForQuery can look for edited meshes
    // without going through every collider.
    if (cs->kind == ColliderState::Kind::Mesh)
        meshes_.push_back(cs);
    // Layer and version are noted here so that the next sync does not take the new collider for a
    // changed one.
    cs->layer = cs->Layer();
    cs->transformVersion = collider.GetTransform().Version();
    cs->BuildShape();
    Place(*cs);
}

void WorldState::RemoveCollider(Collider& collider, bool raiseExits)
{
    ColliderState* cs = collider.state_;
    if (!cs)
        return;
    // The state leaves the world, and its owner's compound, before it is deleted, since Bullet
    // holds raw pointers to its shape and object.
    Unplace(*cs);
    collider.state_ = nullptr;
    const size_t listed = Erase(colliders_, cs);
    HS_ASSERT(listed == 1);  // every collider state is listed once, from AddCollider on
    Erase(meshes_, cs);
    delete cs;
    // Forget takes the component, which outlives its state. It runs before DropWorldIfEmpty,
    // because that clears contacts_ and with it whatever Forget still has to look up.
    contacts_.Forget(collider, raiseExits);
    DropWorldIfEmpty();
}

void WorldState::RebuildCollider(Collider& collider)
{
    ColliderState* cs = collider.state_;
    if (!cs)
        return;
    // The object or compound points at the old shape, so the collider is taken out before
    // BuildShape replaces it. Place then looks for the owner afresh.
    Unplace(*cs);
    cs->BuildShape();
    cs->transformVersion = collider.GetTransform().Version();
    Place(*cs);
}

// Spares a rebuild when a collider is handed another mesh with the same content. On false nothing
// has been changed and the old shape still reads from the previous mesh.
bool WorldState::KeepMeshShape(Collider& collider, const Mesh& previous)
{
    ColliderState* cs = collider.state_;
    // The shape must have been built from `previous` in its present version and still read its
    // arrays. Otherwise comparing the two meshes would say nothing about the tree.
    if (!cs || cs->kind != ColliderState::Kind::Mesh || !cs->CollisionShape() ||
        cs->meshSource != &previous || cs->meshVersion != previous.Version() ||
        !cs->mesh->StillBorrows(previous))
        return false;
    const MeshPtr& next = static_cast<const MeshCollider&>(collider).SharedMesh();
    // Bytes are compared, not values: 0.0 against -0.0 counts as different and costs a rebuild but
    // cannot give a wrong shape. The empty case is split off because data() may then be null,
    // which memcmp must not get.
    auto same = [](const auto& a, const auto& b)
    {
        return a.size() == b.size() &&
               (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])) == 0);
    };
    if (!next || next->indexFormat != previous.indexFormat || !same(next->vertices, previous.vertices) ||
        !same(next->triangles, previous.triangles))
        return false;
    cs->mesh->Rebind(next);  // the same bytes: the tree stands, read from the new arrays
    // Source and version move together with the arrays, or the next sync would find the mesh
    // outdated and rebuild it after all.
    cs->meshSource = next.get();
    cs->meshVersion = next->Version();
    return true;
}

// Gives the collider one of three places: a solid one below a body becomes a child of its
// compound, a trigger below a body gets its own object that follows the body, and anything else
// becomes a static object. Without a shape it stays out of the world.
void WorldState::Place(ColliderState& cs)
{
    if (!cs.CollisionShape())
        return;
    // Meshes are never given an owner, so a mesh collider below a body stays an object of its own.
    BodyState* owner = cs.kind == ColliderState::Kind::Mesh ? nullptr : FindOwner(cs.collider, nullptr);
    cs.owner = owner;
    if (owner && !cs.IsTrigger())
    {
        InsertByOrder(owner->children, &cs);
        // Solid children have no collision object; the body's shape, mass and centre change
        // instead.
        RebuildBody(*owner);
        return;
    }
    if (owner)
        InsertByOrder(owner->triggers, &cs);
    MakeOwnObject(cs);
}

// cs.owner must be set before this runs, since it decides between a kinematic and a static object.
void WorldState::MakeOwnObject(ColliderState& cs)
{
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(cs.CollisionShape());
    const btTransform pose = cs.PoseFromTransform();
    object->setWorldTransform(pose);
    object->setInterpolationWorldTransform(pose);
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (cs.IsTrigger())
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (cs.owner)
    {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;  // moved by us, after its body
        object->setCollisionFlags(flags);
        // Bullet skips a pair when both its objects are inactive. Kept awake, the trigger still
        // notices a sleeping body or a static collider.
        object->forceActivationState(DISABLE_DEACTIVATION);
    }
    else
    {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        object->setCollisionFlags(flags);
        // Asleep from the start, so its pair with a sleeping body costs no collision test.
        object->forceActivationState(ISLAND_SLEEPING);
    }
    // Pointer, index and flags are set before the object is added, because adding it may form
    // pairs at once and PairFilter reads all three.
    object->setUserPointer(&cs);
    object->setUserIndex(kColliderObject);
    world_->addCollisionObject(object.get(), kAllGroups, kAllGroups);
    cs.object = std::move(object);
}

void WorldState::Unplace(ColliderState& cs)
{
    if (cs.object)
    {
        // The world holds a raw pointer, so the object is removed from it before it is freed.
        world_->removeCollisionObject(cs.object.get());
        cs.object.reset();
    }
    BodyState* owner = cs.owner;
    cs.owner = nullptr;
    if (!owner)
        return;
    Erase(owner->triggers, &cs);
    // Only a solid child contributes to shape and mass. Taking a trigger away needs no rebuild.
    if (std::find(owner->children.begin(), owner->children.end(), &cs) != owner->children.end())
    {
        Erase(owner->children, &cs);
        cs.childIndex = -1;
        RebuildBody(*owner);
    }
}

// ---- Bodies ----

void WorldState::AddBody(RigidBody& body)
{
    if (body.state_)
        return;
    EnsureWorld();
    RegisterWithRuntime();
    auto* bs = new BodyState(body);
    body.state_ = bs;
    bodies_.push_back(bs);
    // Forces gathered while the body was not simulated are dropped, or they would all act in its
    // first step.
    body.pendingForce_ = {};
    body.pendingTorque_ = {};

    bs->compound = std::make_unique<btCompoundShape>(true);
    // Mass and inertia are placeholders here; ApplyMass, called from RebuildBody, puts in the real
    // ones.
    btRigidBody::btRigidBodyConstructionInfo info(body.mass_, nullptr, bs->compound.get(),
                                                  btVector3(1, 1, 1));
    info.m_linearDamping = 0;  // drag is ours
    info.m_angularDamping = 0;
    info.m_linearSleepingThreshold = kLinearSleep;
    info.m_angularSleepingThreshold = kAngularSleep;
    bs->rigidBody = std::make_unique<btRigidBody>(info);
    btRigidBody& rb = *bs->rigidBody;
    rb.setUserPointer(bs);
    rb.setUserIndex(kBodyObject);
    // Gravity is set per body; no gyroscopic term, so a spin set by code stays as set.
    rb.setFlags(BT_DISABLE_WORLD_GRAVITY);
    rb.setCollisionFlags(rb.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    const Transform& transform = body.GetTransform();
    // RebuildBody below starts from the body's present pose, so the pose has to be set first.
    rb.setCenterOfMassTransform(PoseOf(transform));
    bs->layer = body.GetGameObject().Layer();
    bs->transformVersion = transform.Version();

    // Colliders already in the world below this object that now belong to it.
    std::vector<ColliderState*> adopted;
    for (Collider* collider : body.GetGameObject().GetComponentsInChildren<Collider>(true))
    {
        ColliderState* cs = collider->state_;
        if (!cs || !cs->CollisionShape() || cs->kind == ColliderState::Kind::Mesh)
            continue;
        // body.state_ is already set, so FindOwner can return this body. It returns another when a
        // simulated body sits between this one and the collider, and that one keeps it.
        if (FindOwner(*collider, nullptr) != bs)
            continue;
        // Also takes the collider out of a body further up, which is then rebuilt without it.
        Unplace(*cs);
        adopted.push_back(cs);
    }
    std::sort(adopted.begin(), adopted.end(),
              [](const ColliderState* x, const ColliderState* y) { return x->order < y->order; });
    // The lists are filled by hand, from the sorted `adopted`, so that one RebuildBody serves all;
    // going through Place would rebuild once for each collider.
    for (ColliderState* cs : adopted)
    {
        cs->owner = bs;
        if (cs->IsTrigger())
        {
            bs->triggers.push_back(cs);
            MakeOwnObject(*cs);
        }
        else
        {
            bs->children.push_back(cs);
        }
    }
    RebuildBody(*bs);
    ApplyMotionType(*bs);
    // Set after RebuildBody and ApplyMotionType, so that neither the velocity correction for a
    // moved centre nor the motion type's resets touch the stored values.
    if (!body.isKinematic_)
    {
        rb.setLinearVelocity(ToBullet(body.velocity_));
        rb.setAngularVelocity(ToBullet(body.angularVelocity_));
    }
    // Added last, with final shape, flags and layer, because pairs are filtered as they form.
    world_->addRigidBody(&rb, kAllGroups, kAllGroups);
}

void WorldState::RemoveBody(RigidBody& body, bool rehome)
{
    BodyState* bs = body.state_;
    if (!bs)
        return;
    // A copy, since DropJoint erases from bs->joints. The joint states stay in joints_ without a
    // constraint and are built again if the body returns.
    const std::vector<JointState*> joints = bs->joints;
    for (JointState* js : joints)
        DropJoint(*js);
    btRigidBody& rb = *bs->rigidBody;
    // Velocities go back to the component, from where AddBody takes them when the body is
    // simulated again.
    if (!bs->IsKinematic())
    {
        body.velocity_ = FromBullet(rb.getLinearVelocity());
        body.angularVelocity_ = FromBullet(rb.getAngularVelocity());
    }
    world_->removeRigidBody(&rb);
    // Cleared before the colliders are placed again, so that FindOwner does not find this body.
    body.state_ = nullptr;
    const size_t listed = Erase(bodies_, bs);
    HS_ASSERT(listed == 1);
    HS_ASSERT(bs->joints.empty());  // dropped above

    std::vector<ColliderState*> orphans = bs->children;
    orphans.insert(orphans.end(), bs->triggers.begin(), bs->triggers.end());
    std::sort(orphans.begin(), orphans.end(),
              [](const ColliderState* x, const ColliderState* y) { return x->order < y->order; });
    // Done by hand and not with Unplace, which would rebuild the dying body for each solid child.
    for (ColliderState* cs : orphans)
    {
        if (cs->object)
        {
            world_->removeCollisionObject(cs->object.get());
            cs->object.reset();
        }
        cs->owner = nullptr;
        cs->childIndex = -1;
    }
    bs->children.clear();
    bs->triggers.clear();
    bs->rigidBody.reset();
    delete bs;
    // With rehome the colliders join the next simulated body up, or become static. Without it they
    // stay listed in colliders_ but out of the world.
    if (rehome)
        for (ColliderState* cs : orphans)
            Place(*cs);
    DropWorldIfEmpty();
}

// Remakes the compound, mass frame and mass from bs.children while the object itself stays where
// it is. Bullet's body frame is the centre of mass, so a change there moves the body's transform,
// its children and its joint frames together.
void WorldState::RebuildBody(BodyState& bs)
{
    btCompoundShape& compound = *bs.compound;
    btRigidBody& rb = *bs.rigidBody;
    // Read before comFrame changes, since the object's pose follows from the body's pose and that
    // frame.
    const btTransform objectPose = bs.ObjectPose();
    const btTransform oldWorld = rb.getWorldTransform();
    const Transform& root = bs.body.GetTransform();

    // Back to front, each removal takes the last child, so no other child changes its index.
    for (int i = compound.getNumChildShapes() - 1; i >= 0; --i)
        compound.removeChildShapeByIndex(i);

    MassProperties mass;
    for (size_t i = 0; i < bs.children.size(); ++i)
    {
        ColliderState& cs = *bs.children[i];
        // Resolve and SetComFrame rely on the compound's child i being children[i]; both are
        // filled in the same order.
        cs.childIndex = static_cast<int>(i);
        cs.localPose = cs.PoseRelativeTo(root);
        switch (cs.kind)
        {
            case ColliderState::Kind::Box:
                mass.AddBox(cs.localPose,
                            static_cast<btBoxShape*>(cs.shape.get())->getHalfExtentsWithMargin());
                break;
            case ColliderState::Kind::Sphere:
                mass.AddSphere(cs.localPose, static_cast<btSphereShape*>(cs.shape.get())->getRadius());
                break;
            case ColliderState::Kind::Capsule:
            {
                auto* capsule = static_cast<btCapsuleShape*>(cs.shape.get());
                mass.AddCapsule(cs.localPose, capsule->getRadius(), capsule->getHalfHeight(),
                                capsule->getUpAxis());
                break;
            }
            // Place and AddBody keep meshes out of children, so nothing is added here.
            case ColliderState::Kind::Mesh:
                break;
        }
    }
    btMatrix3x3 axes;
    // unitInertia is for a mass of 1, and ApplyMass scales it: a body of mass 5 gets five times
    // these values. A later change of mass needs no new shapes.
    mass.Compute(bs.autoCenter, axes, bs.unitInertia);
    // A custom centre replaces only the position; axes and inertia still come from the shapes.
    const btVector3 center = bs.body.customCenterOfMass_ ? ToBullet(bs.body.centerOfMass_) : bs.autoCenter;
    btTransform comFrame(axes, center);
    // A lone collider sitting exactly on the mass frame can be the body's shape itself, which
    // spares Bullet the compound. A sphere centred at (0, 1, 0) qualifies when the centre is there
    // too and the axes agree.
    const bool direct = bs.children.size() == 1 && NearlyEqual(comFrame, bs.children.front()->localPose);
    // Takes the child's pose exactly, because with no compound there is nowhere left to hold the
    // small difference.
    if (direct)
        comFrame = bs.children.front()->localPose;
    const btTransform comInverse = comFrame.inverse();
    // The compound is filled even when it is not used as the shape, because ApplyCcd reads its
    // bounds.
    for (ColliderState* cs : bs.children)
        compound.addChildShape(comInverse * cs->localPose, cs->CollisionShape());
    compound.recalculateLocalAabb();
    btCollisionShape* shape = direct ? bs.children.front()->CollisionShape() : bs.compound.get();
    if (rb.getCollisionShape() != shape)
    {
        rb.setCollisionShape(shape);
        if (rb.isInWorld())  // the pairs' algorithms were made for the old shape
            broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(rb.getBroadphaseHandle(),
                                                                        dispatcher_.get());
    }

    const btTransform newWorld = objectPose * comFrame;
    if (!bs.IsKinematic())
    {
        // Bullet stores the velocity of the centre of mass, so moving the centre on a spinning
        // body needs the velocity of the new point. With a spin of (0, 2, 0) and a shift of (1, 0,
        // 0) it changes by (0, 0, -2), and the body's motion stays the same.
        const btVector3 shift = newWorld.getOrigin() - oldWorld.getOrigin();
        rb.setLinearVelocity(rb.getLinearVelocity() + rb.getAngularVelocity().cross(shift));
    }
    bs.comFrame = comFrame;
    rb.setCenterOfMassTransform(newWorld);
    ApplyMass(bs);
    ApplyCcd(bs);
    // A body that does not move in the next step would otherwise keep its old box.
    if (rb.isInWorld())
        world_->updateSingleAabb(&rb);
    // Bullet's constraint frames are relative to the centre of mass, which may just have moved.
    for (JointState* js : bs.joints)
        js->UpdateFrames();
}

// Sets mass, inertia, motion flags and gravity together, so the callers for each of these can
// share it. It reads the component and unitInertia and leaves the shapes alone.
void WorldState::ApplyMass(BodyState& bs)
{
    btRigidBody& rb = *bs.rigidBody;
    const RigidBody& body = bs.body;
    int flags = rb.getCollisionFlags();
    if (body.isKinematic_)
    {
        rb.setMassProps(0, btVector3(0, 0, 0));
        // setMassProps with mass 0 marks the body static. That flag is swapped for the kinematic
        // one, or Bullet would not work out its velocity from its motion.
        flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    else
    {
        rb.setMassProps(body.mass_, bs.unitInertia * body.mass_);
        flags &= ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    rb.setCollisionFlags(flags);
    // The world-space inertia is derived from the local values just set and the present rotation.
    rb.updateInertiaTensor();
    // Comes after setMassProps, because Bullet turns the acceleration into a force with the mass
    // it has at that moment.
    rb.setGravity(body.useGravity_ && !body.isKinematic_ ? ToBullet(gravity_) : btVector3(0, 0, 0));
}

void WorldState::ApplyMotionType(BodyState& bs)
{
    btRigidBody& rb = *bs.rigidBody;
    ApplyMass(bs);
    if (bs.body.isKinematic_)
    {
        // Forced, because the plain setter refuses to leave DISABLE_DEACTIVATION, as a body
        // turning from kinematic to dynamic must.
        rb.forceActivationState(DISABLE_DEACTIVATION);
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
    }
    else
    {
        rb.forceActivationState(ACTIVE_TAG);
        rb.setDeactivationTime(0);
    }
    // Bullet takes a kinematic body's velocity from the difference between this pose and the world
    // pose. Making them equal keeps the first step from seeing a jump.
    rb.setInterpolationWorldTransform(rb.getWorldTransform());
    rb.setInterpolationLinearVelocity(btVector3(0, 0, 0));
    rb.setInterpolationAngularVelocity(btVector3(0, 0, 0));
}

void WorldState::ApplyCcd(BodyState& bs)
{
    // Bullet's own sweep stays off (it skips compounds): SweepFastBodies does it for every body.
    bs.sweepThreshold = 0;
    bs.sweepRadius = 0;
    // A threshold of 0 makes SweepFastBodies pass the body over; one without solid children has no
    // size to sweep.
    if (bs.body.collisionDetectionMode_ == CollisionDetectionMode::Discrete || bs.children.empty())
        return;
    btVector3 lo, hi;
    // The compound's bounds in the centre-of-mass frame. For bounds of 1 x 0.2 x 3 the halves are
    // 0.5, 0.1 and 1.5, so the threshold becomes 0.1 and the probe radius 0.05.
    bs.compound->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 half = (hi - lo) * btScalar(0.5);
    const btScalar smallest = half[half.minAxis()];
    // Sweep once a step moves the body further than its thinnest half.
    bs.sweepThreshold = smallest;
    bs.sweepRadius = smallest * btScalar(0.5);
}

void WorldState::Readd(btCollisionObject& object)
{
    // The dynamics world keeps further lists of its rigid bodies, so these go through its own add
    // and remove calls.
    if (btRigidBody* rb = btRigidBody::upcast(&object))
    {
        world_->removeRigidBody(rb);
        world_->addRigidBody(rb, kAllGroups, kAllGroups);
    }
    else
    {
        world_->removeCollisionObject(&object);
        world_->addCollisionObject(&object, kAllGroups, kAllGroups);
    }
}

void WorldState::UpdateMass(RigidBody& body)
{
    // With no state there is nothing to do: AddBody reads the component's mass and gravity setting
    // when it makes the body.
    if (BodyState* bs = body.state_)
        ApplyMass(*bs);
}

void WorldState::UpdateGravity(RigidBody& body)
{
    if (BodyState* bs = body.state_)
        ApplyMass(*bs);
}

void WorldState::UpdateKinematic(RigidBody& body)
{
    BodyState* bs = body.state_;
    if (!bs || bs->IsKinematic() == body.isKinematic_)
        return;
    btRigidBody& rb = *bs->rigidBody;
    // Out and back in, so the pair filter sees the new motion type.
    world_->removeRigidBody(&rb);
    // A later switch back to dynamic starts from rest, unless SetVelocity stores a new value in
    // the meantime.
    if (body.isKinematic_)
    {
        body.velocity_ = Vector3::Zero();
        body.angularVelocity_ = Vector3::Zero();
    }
    ApplyMotionType(*bs);
    // Hands over what SetVelocity and SetAngularVelocity stored in the component while the body
    // was kinematic.
    if (!body.isKinematic_)
    {
        rb.setLinearVelocity(ToBullet(body.velocity_));
        rb.setAngularVelocity(ToBullet(body.angularVelocity_));
    }
    world_->addRigidBody(&rb, kAllGroups, kAllGroups);
}

void WorldState::UpdateCcd(RigidBody& body)
{
    if (BodyState* bs = body.state_)
        ApplyCcd(*bs);
}

void WorldState::UpdateCenterOfMass(RigidBody& body)
{
    BodyState* bs = body.state_;
    if (!bs)
        return;
    const btVector3 target = body.customCenterOfMass_ ? ToBullet(body.centerOfMass_) : bs->autoCenter;
    if (NearlyEqual(target, bs->comFrame.getOrigin()))
        return;
    if (bs->rigidBody->getCollisionShape() != bs->compound.get())
    {
        RebuildBody(*bs);  // the shape moves off the centre of mass: into the compound
        return;
    }
    // The axes stay as they are; only the centre moves, so unitInertia remains valid in this
    // frame.
    btTransform comFrame = bs->comFrame;
    comFrame.setOrigin(target);
    SetComFrame(*bs, comFrame);
}

// The lighter form of RebuildBody for a body that already uses its compound: same children and
// mass, just a new frame. Object pose, velocity correction and joints follow the same rules as
// there.
void WorldState::SetComFrame(BodyState& bs, const btTransform& comFrame)
{
    btRigidBody& rb = *bs.rigidBody;
    const btTransform objectPose = bs.ObjectPose();
    const btTransform oldWorld = rb.getWorldTransform();
    const btTransform newWorld = objectPose * comFrame;
    const btTransform comInverse = comFrame.inverse();
    // The false leaves the bounds alone for each child; they are recalculated once after the loop.
    for (size_t i = 0; i < bs.children.size(); ++i)
        bs.compound->updateChildTransform(static_cast<int>(i), comInverse * bs.children[i]->localPose, false);
    bs.compound->recalculateLocalAabb();
    if (!bs.IsKinematic())
    {
        const btVector3 shift = newWorld.getOrigin() - oldWorld.getOrigin();
        rb.setLinearVelocity(rb.getLinearVelocity() + rb.getAngularVelocity().cross(shift));
    }
    bs.comFrame = comFrame;
    rb.setCenterOfMassTransform(newWorld);
    rb.updateInertiaTensor();
    if (rb.isInWorld())
    {
        world_->updateSingleAabb(&rb);
        // Cached contact points are in the old body frame; the next step finds them again.
        for (int i = 0; i < dispatcher_->getNumManifolds(); ++i)
        {
            btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(i);
            if (manifold->getBody0() == &rb || manifold->getBody1() == &rb)
                manifold->clearManifold();
        }
    }
    for (JointState* js : bs.joints)
        js->UpdateFrames();
}

void WorldState::UpdateSolverIterations(RigidBody& body)
{
    BodyState* bs = body.state_;
    if (!bs)
        return;
    // A joint belongs to two bodies, so each is worked out again from both.
    for (JointState* js : bs->joints)
        ApplySolverIterations(*js);
}

void WorldState::ApplySolverIterations(JointState& js)
{
    if (!js.constraint || !js.bodyA)
        return;
    const int iterations =
        std::max(js.bodyA->body.solverIterations_, js.bodyB ? js.bodyB->body.solverIterations_ : 0);
    // -1 means the world's own count. Bodies asking for 6 and 20 give the joint 20; 6 and 8 give
    // -1, and so the usual 10.
    js.constraint->setOverrideNumSolverIterations(iterations > kContactIterations ? iterations : -1);
}

void WorldState::Teleport(RigidBody& body, const Vector3& position, const Quaternion& rotation)
{
    Transform& transform = body.GetTransform();
    BodyState* bs = body.state_;
    // The transform is set even for a body that is not simulated; AddBody reads its pose from
    // there.
    transform.SetPositionAndRotation(position, rotation);
    if (!bs)
        return;
    btRigidBody& rb = *bs->rigidBody;
    rb.setCenterOfMassTransform(PoseOf(transform) * bs->comFrame);
    // Noted as seen, or the next sync would take this move for another one made from outside.
    bs->transformVersion = transform.Version();
    if (rb.isInWorld())
        world_->updateSingleAabb(&rb);
    if (!bs->IsKinematic())
        rb.activate(true);
}

void WorldState::SetVelocity(RigidBody& body, const Vector3& velocity)
{
    BodyState* bs = body.state_;
    if (!bs || bs->IsKinematic())
    {
        // Kept in the component until AddBody or UpdateKinematic hands it to a dynamic body.
        body.velocity_ = velocity;
        return;
    }
    bs->rigidBody->setLinearVelocity(ToBullet(velocity));
    // A zero velocity does not wake a sleeping body, so code may set it every frame and the body
    // still rests.
    if (velocity.SqrMagnitude() > 0)
        bs->rigidBody->activate(true);
}

void WorldState::SetAngularVelocity(RigidBody& body, const Vector3& angularVelocity)
{
    BodyState* bs = body.state_;
    if (!bs || bs->IsKinematic())
    {
        body.angularVelocity_ = angularVelocity;
        return;
    }
    bs->rigidBody->setAngularVelocity(ToBullet(angularVelocity));
    if (angularVelocity.SqrMagnitude() > 0)
        bs->rigidBody->activate(true);
}

// ---- Joints ----

void WorldState::AddJoint(Joint& joint)
{
    // Needs neither world nor bodies yet; the state waits in joints_ until a step finds both.
    if (joint.state_)
        return;
    auto* js = new JointState(joint);
    joint.state_ = js;
    joints_.push_back(js);  // made at the next step, after the code that added it has set its fields
}

void WorldState::RemoveJoint(Joint& joint)
{
    JointState* js = joint.state_;
    if (!js)
        return;
    // Takes the pointers to js out of both bodies' lists before it is deleted.
    DropJoint(*js);
    joint.state_ = nullptr;
    const size_t listed = Erase(joints_, js);
    HS_ASSERT(listed == 1);
    delete js;
}

void WorldState::BuildPendingJoints()
{
    // Joints whose bodies were not simulated yet, or were removed and came back, are tried again
    // in each step.
    for (JointState* js : joints_)
        if (!js->constraint)
            BuildJoint(*js);
}

// Undoes BuildJoint but leaves the state in joints_, so the joint can be built again. It also
// works on a joint that was never built.
void WorldState::DropJoint(JointState& js)
{
    if (js.constraint)
    {
        world_->removeConstraint(js.constraint.get());
        js.constraint.reset();
    }
    if (js.bodyA)
        Erase(js.bodyA->joints, &js);
    if (js.bodyB)
        Erase(js.bodyB->joints, &js);
    js.bodyA = nullptr;
    js.bodyB = nullptr;
    js.joint.active_ = false;
}

void WorldState::BuildJoint(JointState& js)
{
    Joint& joint = js.joint;
    if (js.constraint || !world_)
        return;
    const RigidBody* own = joint.GetComponent<RigidBody>();
    if (!own)
    {
        // The joint is tried again each step, so the error is logged once and not every time.
        if (!js.reportedMissingBody)
            Log::Error("{0} on '{1}' needs a RigidBody on its object; the joint does nothing",
                       joint.TypeName(), joint.Name());
        js.reportedMissingBody = true;
        return;
    }
    BodyState* a = own->state_;
    if (!a)
        return;  // made once the body is simulated
    BodyState* b = nullptr;
    // No connected body means the joint holds its body to the world.
    const RigidBody* other = joint.connectedBody.Get();
    if (other)
    {
        b = other->state_;
        // The connected body is set but not simulated yet: wait for it, and do not tie the joint
        // to the world instead.
        if (!b)
            return;
        if (b == a)
        {
            if (!js.reportedMissingBody)
                Log::Error("{0} on '{1}' connects its body to itself; the joint does nothing",
                           joint.TypeName(), joint.Name());
            js.reportedMissingBody = true;
            return;
        }
    }

    // The joint frame in the world: X = axis, Y = the secondary axis made orthogonal, Z = X x Y.
    const Transform& transform = joint.GetTransform();
    const Vector3 anchorWorld = transform.TransformPoint(joint.anchor);
    btVector3 x = ToBullet(transform.TransformDirection(joint.axis));
    // An axis shorter than 1e-5 has no direction to normalize, so the object's own X axis is
    // taken.
    if (x.length2() < btScalar(1e-10))
        x = ToBullet(transform.TransformDirection(Vector3::Right()));
    x.normalize();
    Vector3 secondaryLocal = Vector3::Up();
    if (auto* character = dynamic_cast<const CharacterJoint*>(&joint))
        secondaryLocal = character->swingAxis;
    else if (auto* configurable = dynamic_cast<const ConfigurableJoint*>(&joint))
        secondaryLocal = configurable->secondaryAxis;
    btVector3 y = ToBullet(transform.TransformDirection(secondaryLocal));
    // A missing secondary axis, or one within about 2.6 degrees of X, cannot fix the frame. World
    // Y replaces it, or world Z when X itself is close to vertical. The length is tested first
    // because a zero vector cannot be normalized.
    if (y.length2() < btScalar(1e-10) || std::fabs(y.normalized().dot(x)) > btScalar(0.999))
        y = std::fabs(x.y()) < btScalar(0.9) ? btVector3(0, 1, 0) : btVector3(0, 0, 1);
    // Takes out the part along X: with x = (1, 0, 0), y = (0.6, 0.8, 0) becomes (0, 0.8, 0) and
    // then (0, 1, 0).
    y = (y - x * x.dot(y)).normalized();
    const btVector3 z = x.cross(y);
    const bool hinge = dynamic_cast<const HingeJoint*>(&joint) != nullptr;
    // Bullet turns a hinge about its frame's Z.
    const btMatrix3x3 basis = hinge ? FromColumns(y, z, x) : FromColumns(x, y, z);
    const btTransform jointWorld(basis, ToBullet(anchorWorld));

    const btTransform poseA = a->ObjectPose();
    const btTransform poseB = b ? b->ObjectPose() : btTransform::getIdentity();
    // Kept relative to the object and not to the centre of mass, so it stays valid when comFrame
    // changes; the step to Bullet's frame comes further down.
    js.frameA = poseA.inverse() * jointWorld;
    if (joint.autoConfigureConnectedAnchor)
    {
        // Both frames are the same place in the world now, so the joint starts with no error. The
        // anchor is written back in the connected object's space, or in world space without one.
        js.frameB = poseB.inverse() * jointWorld;
        joint.connectedAnchor = b ? other->GetTransform().InverseTransformPoint(anchorWorld) : anchorWorld;
    }
    else
    {
        const btVector3 connectedWorld =
            ToBullet(b ? other->GetTransform().TransformPoint(joint.connectedAnchor) : joint.connectedAnchor);
        // Only the position comes from the given anchor; the directions are still the joint's own.
        // When the two anchors lie apart, the constraint pulls them together.
        js.frameB = btTransform(poseB.getBasis().transpose() * basis, poseB.inverse() * connectedWorld);
    }
    js.restRelative = poseB.getRotation().inverse() * poseA.getRotation();
    js.axisInB = quatRotate(poseB.getRotation().inverse(), x);
    js.bodyA = a;
    js.bodyB = b;

    btRigidBody& rbA = *a->rigidBody;
    // Bullet's shared fixed body stands in for the world. Its pose is the identity, which is why
    // frameB is then simply the world frame.
    btRigidBody& rbB = b ? *b->rigidBody : btTypedConstraint::getFixedBody();
    // Bullet wants frames relative to the centre of mass, ours are relative to the object, so the
    // inverse of comFrame comes in front.
    const btTransform inA = a->comFrame.inverse() * js.frameA;
    const btTransform inB = b ? b->comFrame.inverse() * js.frameB : js.frameB;
    if (auto* h = dynamic_cast<const HingeJoint*>(&joint))
    {
        auto constraint = std::make_unique<btHingeConstraint>(rbA, rbB, inA, inB, false);
        if (h->useLimits)
            constraint->setLimit(h->limits.min * kDegToRad, h->limits.max * kDegToRad);
        js.constraint = std::move(constraint);
    }
    else if (auto* c = dynamic_cast<const CharacterJoint*>(&joint))
    {
        auto constraint = std::make_unique<btConeTwistConstraint>(rbA, rbB, inA, inB);
        // Limits of -20 and 70 degrees give a centre of 25 and a half range of 45, which is what
        // Bullet's symmetric limit can hold once the frame is turned.
        const btScalar twistCenter = (c->lowTwistLimit + c->highTwistLimit) * btScalar(0.5) * kDegToRad;
        const btScalar twistSpan =
            std::fabs(c->highTwistLimit - c->lowTwistLimit) * btScalar(0.5) * kDegToRad;
        // Bullet's twist range is symmetric: centre it by turning B's frame about the twist axis.
        js.frameB = js.frameB * btTransform(btQuaternion(btVector3(1, 0, 0), twistCenter));
        // Worked out again because the turn was made in js.frameB itself, so the stored frame and
        // the constraint agree.
        const btTransform shiftedB = b ? b->comFrame.inverse() * js.frameB : js.frameB;
        constraint->setFrames(inA, shiftedB);
        constraint->setLimit(3, twistSpan);
        constraint->setLimit(4, std::fabs(c->swing1Limit) * kDegToRad);
        constraint->setLimit(5, std::fabs(c->swing2Limit) * kDegToRad);
        js.constraint = std::move(constraint);
    }
    else if (auto* cj = dynamic_cast<const ConfigurableJoint*>(&joint))
    {
        auto constraint = std::make_unique<btGeneric6DofSpring2Constraint>(rbA, rbB, inA, inB, RO_XYZ);
        const ConfigurableJointMotion linear[3] = {cj->xMotion, cj->yMotion, cj->zMotion};
        for (int i = 0; i < 3; ++i)
        {
            // A limited axis is symmetric about the anchor: a linearLimit of 0.5 allows -0.5 to
            // 0.5, and its sign does not matter.
            if (linear[i] == ConfigurableJointMotion::Locked)
                constraint->setLimit(i, 0, 0);
            else if (linear[i] == ConfigurableJointMotion::Limited)
                constraint->setLimit(i, -std::fabs(cj->linearLimit), std::fabs(cj->linearLimit));
            else
                constraint->setLimit(i, 1, -1);  // lower above upper: free
        }
        const ConfigurableJointMotion angular[3] = {cj->angularXMotion, cj->angularYMotion,
                                                    cj->angularZMotion};
        // The Y angle is the middle one of the XYZ order, which degenerates at 90 degrees, so it
        // is held to 89.
        const btScalar low[3] = {cj->lowAngularXLimit * kDegToRad,
                                 -std::min(std::fabs(cj->angularYLimit), btScalar(89)) * kDegToRad,
                                 -std::fabs(cj->angularZLimit) * kDegToRad};
        const btScalar high[3] = {cj->highAngularXLimit * kDegToRad, -low[1], -low[2]};
        for (int i = 0; i < 3; ++i)
        {
            // For a limited axis the range is negated and its ends change places: -10 to 40
            // degrees goes in as -40 to 10.
            if (angular[i] == ConfigurableJointMotion::Locked)
                constraint->setLimit(3 + i, 0, 0);
            else if (angular[i] == ConfigurableJointMotion::Limited)
                constraint->setLimit(3 + i, -high[i], -low[i]);  // Bullet measures B against A: the other way
            else
                constraint->setLimit(3 + i, 1, -1);
        }
        js.constraint = std::move(constraint);
    }
    else
    {
        // Any joint type not handled above becomes rigid.
        js.constraint = std::make_unique<btFixedConstraint>(rbA, rbB, inA, inB);
    }

    // Needs js.constraint and the bodies set above; it returns without effect otherwise.
    ApplySolverIterations(js);
    // Bullet's second argument turns collisions between the two linked bodies off, hence the
    // negation.
    world_->addConstraint(js.constraint.get(), !joint.enableCollision);
    // The bodies' lists let RebuildBody and SetComFrame refresh this joint's frames, and
    // RemoveBody drop it.
    a->joints.push_back(&js);
    if (b)
        b->joints.push_back(&js);
    joint.active_ = true;
}

// ---- Gravity and layers ----

void WorldState::SetGravity(const Vector3& gravity)
{
    // Remembered even without a world; EnsureWorld and ApplyMass read it later.
    gravity_ = gravity;
    if (world_)
        world_->setGravity(ToBullet(gravity));
    // Bodies opt out of the world's gravity and carry their own, so the world's value alone would
    // not reach them.
    for (BodyState* bs : bodies_)
        ApplyMass(*bs);
}

void WorldState::SetLayersCollide(int a, int b, bool collide)
{
    // Layers must lie in 0 to 31, the bits of a row. Both rows are written to keep the matrix
    // symmetric: for 3 and 5, bit 5 of row 3 and bit 3 of row 5.
    const uint32_t bitB = 1u << b;
    const uint32_t bitA = 1u << a;
    const bool before = LayersCollide(a, b);
    layerMatrix_[static_cast<size_t>(a)] = collide ? (layerMatrix_[static_cast<size_t>(a)] | bitB)
                                                   : (layerMatrix_[static_cast<size_t>(a)] & ~bitB);
    layerMatrix_[static_cast<size_t>(b)] = collide ? (layerMatrix_[static_cast<size_t>(b)] | bitA)
                                                   : (layerMatrix_[static_cast<size_t>(b)] & ~bitA);
    // An unchanged setting must not cost taking every object of the layers out and in.
    if (before == collide || !world_)
        return;
    // Pairs are only filtered when they form: let the objects of both layers form them again.
    for (BodyState* bs : bodies_)
        if (bs->layer == a || bs->layer == b)
            Readd(*bs->rigidBody);
    for (ColliderState* cs : colliders_)
        if (cs->object && (cs->layer == a || cs->layer == b))
            Readd(*cs->object);
}

// ---- Stepping ----

void WorldState::SyncForQuery()
{
    if (!world_)
        return;
    // One comparison settles the usual case, in which no transform has moved since the last sync.
    if (Transform::LatestVersion() != syncedVersion_)
    {
        SyncTransforms();
        return;
    }
    // A mesh edited in place moves its own version, no transform's.
    for (size_t i = 0; i < meshes_.size(); ++i)
    {
        ColliderState& cs = *meshes_[i];
        if (cs.MeshOutdated())
            RebuildCollider(cs.collider);
    }
}

// Brings the Bullet objects up to the transforms, layers, scales and meshes of their components.
// Bodies come first, since they also deal with their solid children; the second loop takes the
// colliders that have an object.
void WorldState::SyncTransforms()
{
    if (!world_)
        return;
    // Read first: whatever moves while this runs is looked at again by the next query.
    const uint64_t latest = Transform::LatestVersion();
    for (size_t i = 0; i < bodies_.size(); ++i)
    {
        BodyState& bs = *bodies_[i];
        btRigidBody& rb = *bs.rigidBody;
        const Transform& transform = bs.body.GetTransform();
        const int layer = bs.body.GetGameObject().Layer();
        if (layer != bs.layer)
        {
            bs.layer = layer;
            Readd(rb);
        }
        const uint64_t version = transform.Version();
        if (version != bs.transformVersion)
        {
            bs.transformVersion = version;
            const btTransform pose = PoseOf(transform) * bs.comFrame;
            if (bs.IsKinematic())
            {
                rb.setWorldTransform(pose);  // Bullet derives the push velocity from the motion
            }
            else
            {
                // A dynamic body moved by code is set down at the new pose and woken, so it falls
                // if its support is gone. Its velocity stays.
                rb.setCenterOfMassTransform(pose);
                rb.activate(true);
            }
            world_->updateSingleAabb(&rb);
        }
        // Colliders moved or rescaled under the body reshape it.
        bool reshape = false;
        // Gathered first, because RebuildCollider takes the collider out of bs.children and puts
        // it back, which must not happen while that list is being walked.
        std::vector<ColliderState*> rescaled;
        for (ColliderState* cs : bs.children)
        {
            const Transform& ct = cs->collider.GetTransform();
            const uint64_t childVersion = ct.Version();
            // A child's version also changes when its body moves. The pose relative to the body is
            // compared below, so a body that merely moved is not rebuilt.
            if (childVersion == cs->transformVersion)
                continue;
            cs->transformVersion = childVersion;
            if (!NearlyEqual(ToBullet(ct.LossyScale()), cs->scale))
                rescaled.push_back(cs);
            else if (!NearlyEqual(cs->PoseRelativeTo(transform), cs->localPose))
                reshape = true;
        }
        for (ColliderState* cs : rescaled)
            RebuildCollider(cs->collider);
        // Each RebuildCollider above has already rebuilt the body with every child's present pose.
        if (reshape && rescaled.empty())
            RebuildBody(bs);
    }
    for (size_t i = 0; i < colliders_.size(); ++i)
    {
        ColliderState& cs = *colliders_[i];
        if (cs.kind == ColliderState::Kind::Mesh && cs.MeshOutdated())
        {
            RebuildCollider(cs.collider);
            continue;
        }
        // Solid children of a body have no object; the loop above has handled them.
        if (!cs.object)
            continue;
        const int layer = cs.Layer();
        if (layer != cs.layer)
        {
            cs.layer = layer;
            Readd(*cs.object);
        }
        const Transform& transform = cs.collider.GetTransform();
        const uint64_t version = transform.Version();
        if (version == cs.transformVersion)
            continue;
        cs.transformVersion = version;
        // The scale is part of the shape, so a new pose alone is not enough.
        if (!NearlyEqual(ToBullet(transform.LossyScale()), cs.scale))
        {
            RebuildCollider(cs.collider);
            continue;
        }
        const btTransform pose = cs.PoseFromTransform();
        cs.object->setWorldTransform(pose);
        cs.object->setInterpolationWorldTransform(pose);
        // Bullet does not refresh the boxes of static objects in its step, so a moved one would
        // still be found at its old place.
        world_->updateSingleAabb(cs.object.get());
    }
    syncedVersion_ = latest;
}

void WorldState::ApplyForcesAndDrag(float dt)
{
    for (BodyState* bs : bodies_)
    {
        RigidBody& body = bs->body;
        btRigidBody& rb = *bs->rigidBody;
        auto& force = body.pendingForce_;
        auto& torque = body.pendingTorque_;
        // Forces cannot move a kinematic body; they are dropped so they do not act when it turns
        // dynamic.
        if (bs->IsKinematic())
        {
            force = {};
            torque = {};
            bs->preStepVelocity = rb.getLinearVelocity();
            continue;
        }
        bool pushed = false;
        for (size_t i = 0; i < 4; ++i)
            pushed = pushed || force[i].SqrMagnitude() > 0 || torque[i].SqrMagnitude() > 0;
        if (pushed)
        {
            // Slot 0 acts over time against the mass, 1 over time without it, 2 at once against it
            // and 3 at once without it. With a mass of 2 and dt of 0.02, 100 in slot 0 adds 1 m/s
            // and in slot 2 adds 50.
            const btScalar m = body.mass_;
            const btVector3 dv = ToBullet(force[0]) * dt / m + ToBullet(force[1]) * dt +
                                 ToBullet(force[2]) / m + ToBullet(force[3]);
            // The inertia in world space depends on the rotation, so it is refreshed before the
            // torques in slots 0 and 2 are divided by it.
            rb.updateInertiaTensor();
            const btMatrix3x3& inverseInertia = rb.getInvInertiaTensorWorld();
            const btVector3 dw = inverseInertia * (ToBullet(torque[0]) * dt + ToBullet(torque[2])) +
                                 ToBullet(torque[1]) * dt + ToBullet(torque[3]);
            rb.setLinearVelocity(rb.getLinearVelocity() + dv);
            rb.setAngularVelocity(rb.getAngularVelocity() + dw);
            // Woken before the activity test below, so a pushed sleeper gets its drag in the same
            // step.
            rb.activate(true);
            force = {};
            torque = {};
        }
        if (rb.isActive())
        {
            // Dividing cannot turn the velocity round, however large drag or dt is. A drag of 5 at
            // dt 0.02 leaves 1 / 1.1, about 91 percent.
            rb.setLinearVelocity(rb.getLinearVelocity() / (btScalar(1) + body.drag_ * dt));
            rb.setAngularVelocity(rb.getAngularVelocity() / (btScalar(1) + body.angularDrag_ * dt));
        }
        bs->preStepVelocity = rb.getLinearVelocity();
        // The start of the path that SweepFastBodies checks after the step.
        bs->preStepPose = rb.getWorldTransform();
    }
}

namespace
{
// What a fast body's motion sweep may stop at: solid shapes it would collide with (static ones only in
// Continuous mode), never itself, and never surfaces it is leaving.
class MotionSweep : public btCollisionWorld::ClosestConvexResultCallback
{
public:
    MotionSweep(const btRigidBody& body, const btOverlapFilterCallback& filter, bool againstBodies,
                const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), body_(body), filter_(filter), againstBodies_(againstBodies)
    {
    }

    // Replaces the base class's group and mask test. In Continuous mode kinematic and dynamic
    // bodies are both passed over, as neither is static.
    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (other == &body_ || !other->hasContactResponse() || (!againstBodies_ && !other->isStaticObject()))
            return false;
        // The same filter as in the step, so the sweep does not stop at layers the body passes
        // through.
        return filter_.needBroadphaseCollision(proxy,
                                               const_cast<btBroadphaseProxy*>(body_.getBroadphaseHandle()));
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override
    {
        // A surface the probe already touches when the step starts is the contacts' business; stopping
        // there would pin a body that slides over the ground it rests on.
        if (result.m_hitFraction <= kStartContactFraction)
            return 1;
        // A surface faces the body when its normal points against the motion: falling along (0,
        // -1, 0) onto a normal of (0, 1, 0) gives -1 and counts. Returning 1 without calling the
        // base leaves the closest hit as it was.
        if (result.m_hitNormalLocal.dot(m_convexToWorld - m_convexFromWorld) >= 0)
            return 1;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

private:
    // A fraction of the path, not a distance: on a sweep of 2 m it is 0.2 mm.
    static constexpr btScalar kStartContactFraction = btScalar(1e-4);
    const btRigidBody& body_;
    const btOverlapFilterCallback& filter_;
    bool againstBodies_;
};
}  // namespace

// Bullet sweeps only convex bodies and ours are compounds: the same sweep, done after the step.
void WorldState::SweepFastBodies()
{
    for (BodyState* bs : bodies_)
    {
        btRigidBody& rb = *bs->rigidBody;
        const CollisionDetectionMode mode = bs->body.collisionDetectionMode_;
        if (mode == CollisionDetectionMode::Discrete || bs->IsKinematic() || !rb.isActive() ||
            bs->sweepThreshold <= 0)
            continue;
        const btVector3 from = bs->preStepPose.getOrigin();
        const btVector3 to = rb.getWorldTransform().getOrigin();
        // Slower bodies are left to ordinary contacts. With a threshold of 0.1 and dt of 0.02,
        // sweeping begins above 5 m/s.
        if ((to - from).length2() <= bs->sweepThreshold * bs->sweepThreshold)
            continue;
        // A small sphere follows the path of the centre of mass, so rotation during the step plays
        // no part.
        const btSphereShape probe(bs->sweepRadius);
        MotionSweep sweep(rb, filter_, mode == CollisionDetectionMode::ContinuousDynamic, from, to);
        world_->convexSweepTest(&probe, btTransform(btQuaternion::getIdentity(), from),
                                btTransform(btQuaternion::getIdentity(), to), sweep);
        if (!sweep.hasHit())
            continue;
        btTransform stopped = rb.getWorldTransform();
        // Only the position goes back along the path; rotation and velocity stay as the step left
        // them. The probe is thinner than the body, so the body overlaps the surface here and the
        // next step finds a contact.
        stopped.setOrigin(from + (to - from) * sweep.m_closestHitFraction);
        rb.setCenterOfMassTransform(stopped);  // the next step's contacts take it from there
    }
}

void WorldState::WriteTransforms()
{
    for (BodyState* bs : bodies_)
    {
        const btRigidBody& rb = *bs->rigidBody;
        // Kinematic bodies are led by their transforms, and sleeping ones have not moved.
        if (bs->IsKinematic() || !rb.isActive())
            continue;
        const btTransform pose = bs->ObjectPose();
        Transform& transform = bs->body.GetTransform();
        transform.SetPositionAndRotation(FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()));
        // Marks our own write as seen; otherwise the next sync would set the body again and wake
        // it.
        bs->transformVersion = transform.Version();
        // Colliders below moved with the body only (nothing else ran since the sync): no reshaping.
        for (ColliderState* cs : bs->children)
            cs->transformVersion = cs->collider.GetTransform().Version();
        // A body's triggers are separate objects that Bullet does not move along, so they are set
        // from the transforms just written.
        for (ColliderState* cs : bs->triggers)
        {
            const btTransform triggerPose = cs->PoseFromTransform();
            cs->object->setWorldTransform(triggerPose);
            cs->object->setInterpolationWorldTransform(triggerPose);
            world_->updateSingleAabb(cs->object.get());
            cs->transformVersion = cs->collider.GetTransform().Version();
        }
    }
}

void WorldState::Simulate(float dt)
{
    // Written as !(dt > 0) so that NaN is turned away along with zero and negative steps.
    if (!(dt > 0) || !std::isfinite(dt) || !world_)
        return;
    ++busy_;
    // Transforms come first, because joints take their frames from the bodies' poses, and forces
    // then act on bodies already in place.
    SyncTransforms();
    BuildPendingJoints();
    ApplyForcesAndDrag(dt);
    // No substeps and no interpolation: exactly one step of dt.
    world_->stepSimulation(dt, 0, dt);
    SweepFastBodies();
    world_->updateAabbs();  // queries before the next step see the bodies where they are
    WriteTransforms();
    // Contacts are gathered and reported once transforms and boxes are final.
    contacts_.Update(*dispatcher_);
    contacts_.RaisePending();
    --busy_;
    // Makes up for the calls that did nothing while busy_ was raised.
    DropWorldIfEmpty();
}

}  // namespace engine
