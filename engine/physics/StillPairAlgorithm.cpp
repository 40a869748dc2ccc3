/*
 * Picks the algorithm for a box or mesh pair and, for still trigger boxes, replays the last result
 * instead of testing again. CreateCollisionAlgorithm chooses by trigger, owner and shape, and Make
 * places the object in memory. A Still wraps Bullet's algorithm: processCollision reads the
 * inputs, asks Repeats whether they match the recorded run, and then either writes the recorded
 * points back or runs the base and records anew. Point ages are kept apart from the record,
 * because they grow while all else stands still. The two switches are read when an algorithm is
 * made, not when it runs.
 */
#include "engine/physics/StillPairAlgorithm.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

#include "engine/physics/Collider.h"
#include "engine/physics/ColliderState.h"
#include "engine/physics/TriggerOverlap.h"
#include "engine/physics/WorldState.h"

namespace engine
{

namespace
{
bool g_enabled = true;
bool g_meshOverlap = true;

// Ages are tagged with their slot while the pair is tested: no test reads a point's age, so the tags
// only tell, afterwards, which slot each point's age came from.
constexpr int kTagShift = 24;
constexpr int kTagMask = (1 << kTagShift) - 1;

// Stricter than ==: 0 and -0 differ, which costs one more test but never gives a wrong repeat.
// Padding would count too, so T must have none.
template <class T>
bool SameBits(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Points are copied as bytes, so that a point copied from another compares equal to it.
void CopyPoint(btManifoldPoint& to, const btManifoldPoint& from)
{
    std::memcpy(static_cast<void*>(&to), static_cast<const void*>(&from), sizeof(btManifoldPoint));
}

// Clears the age so that SameMembers, which reads it like any other member, finds points equal
// that differ in age alone.
void StoreAgeless(btManifoldPoint& to, const btManifoldPoint& from)
{
    CopyPoint(to, from);
    to.m_lifeTime = 0;
}

// A point's members, without the padding between them: the library's points are made on the stack, so
// their padding holds whatever was there and would make equal points differ.
bool SameMembers(const btManifoldPoint& a, const btManifoldPoint& b)
{
    const auto same = [&](size_t from, size_t to)
    {
        return std::memcmp(reinterpret_cast<const char*>(&a) + from, reinterpret_cast<const char*>(&b) + from,
                           to - from) == 0;
    };
    // Three byte ranges that step over the gaps before m_userPersistentData and before
    // m_lateralFrictionDir1. They rest on the member order of btManifoldPoint: a member added or
    // moved in Bullet means checking these bounds again.
    return same(0, offsetof(btManifoldPoint, m_index1) + sizeof(int)) &&
           same(offsetof(btManifoldPoint, m_userPersistentData),
                offsetof(btManifoldPoint, m_lifeTime) + sizeof(int)) &&
           same(offsetof(btManifoldPoint, m_lateralFrictionDir1), sizeof(btManifoldPoint));
}

bool SameAgeless(const btManifoldPoint& point, const btManifoldPoint& ageless)
{
    btManifoldPoint copy;
    StoreAgeless(copy, point);
    return SameMembers(copy, ageless);
}

// The repeat, over the library's algorithm `Base`, whose manifold is made with it.
template <class Base>
class Still final : public Base
{
public:
    // Base is built first, so its manifold can be asked for here. Without exactly one, manifold_
    // stays null, Eligible refuses each run and the object behaves as plain Base. The pointer is
    // borrowed; Base keeps the manifold.
    template <class... Args>
    Still(ContactAddedCallback combine, Args&&... args) : Base(std::forward<Args>(args)...), combine_(combine)
    {
        btManifoldArray manifolds;
        this->getAllContactManifolds(manifolds);
        manifold_ = manifolds.size() == 1 ? manifolds[0] : nullptr;
    }

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut) override;

private:
    static constexpr int kSlots = 4;  // a manifold's point capacity

    // Everything a run reads besides the manifold, bit for bit.
    struct Inputs
    {
        btTransform pose0;
        btTransform pose1;
        const btCollisionShape* shape0 = nullptr;
        const btCollisionShape* shape1 = nullptr;
        int flags0 = 0;
        int flags1 = 0;
        std::array<float, 4> materials{};  // friction and bounciness of both colliders
        btScalar timeStep = 0;
        int dispatchFunc = 0;
        std::array<bool, 3> choices{};  // separating axes, conservative distance, EPA
        btScalar conservativeDistance = 0;
        btScalar closestDistance = 0;
        btScalar breaking = 0;
        btScalar processing = 0;
    };
    // One recorded run: what it started from and what it left. source and ageAdded describe the
    // ages as changes, so the record can be replayed onto points of whatever age.
    struct Run
    {
        Inputs inputs;
        int pointsBefore = 0;
        std::array<btManifoldPoint, kSlots> before;  // ages cleared
        int pointsAfter = 0;
        std::array<btManifoldPoint, kSlots> after;  // ages cleared
        std::array<int, kSlots> source{};           // slot each point came from, or -1 for a new one
        std::array<int, kSlots> ageAdded{};         // added to that slot's age, or the new point's age
    };

    bool Eligible() const;
    Inputs Read(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                const btDispatcherInfo& dispatchInfo, const btManifoldResult& resultOut) const;
    bool Repeats(const Inputs& inputs) const;

    btPersistentManifold* manifold_ = nullptr;
    ContactAddedCallback combine_;
    // Null until a run is recorded, and again after a run that was not eligible.
    std::unique_ptr<Run> last_;
};

// Asked anew on each run, since these callbacks are Bullet globals that can be changed between
// steps.
template <class Base>
bool Still<Base>::Eligible() const
{
    // Callbacks we do not know could read or count what a repeat leaves out.
    return manifold_ && gContactAddedCallback == combine_ && !gContactProcessedCallback &&
           !gContactDestroyedCallback && !gContactStartedCallback && !gContactEndedCallback;
}

template <class Base>
typename Still<Base>::Inputs Still<Base>::Read(const btCollisionObjectWrapper* body0,
                                               const btCollisionObjectWrapper* body1,
                                               const btDispatcherInfo& dispatchInfo,
                                               const btManifoldResult& resultOut) const
{
    Inputs in;
    in.pose0 = body0->getWorldTransform();
    in.pose1 = body1->getWorldTransform();
    in.shape0 = body0->getCollisionShape();
    in.shape1 = body1->getCollisionShape();
    in.flags0 = body0->getCollisionObject()->getCollisionFlags();
    in.flags1 = body1->getCollisionObject()->getCollisionFlags();
    const ColliderState* a = WorldState::OwnCollider(body0);
    const ColliderState* b = WorldState::OwnCollider(body1);
    // The contact-added callback combines these into the points, so a changed friction must force
    // a new test although no pose moved. They stay zero if either side has no collider of its own.
    if (a && b)
        in.materials = {a->collider.Material().friction, a->collider.Material().bounciness,
                        b->collider.Material().friction, b->collider.Material().bounciness};
    in.timeStep = dispatchInfo.m_timeStep;
    in.dispatchFunc = dispatchInfo.m_dispatchFunc;
    in.choices = {dispatchInfo.m_enableSatConvex, dispatchInfo.m_useConvexConservativeDistanceUtil,
                  dispatchInfo.m_useEpa};
    in.conservativeDistance = dispatchInfo.m_convexConservativeDistanceThreshold;
    in.closestDistance = resultOut.m_closestPointDistanceThreshold;
    in.breaking = manifold_->getContactBreakingThreshold();
    in.processing = manifold_->getContactProcessingThreshold();
    return in;
}

// Compares the inputs first, then the points slot by slot, ages left out. A new pair needs more
// than one run to settle: the first starts from 0 points and may leave 4, the second finds 4
// instead of 0 and tests again, and the third can repeat if those 4 came out unchanged.
template <class Base>
bool Still<Base>::Repeats(const Inputs& in) const
{
    if (!last_)
        return false;
    const Inputs& was = last_->inputs;
    if (!SameBits(in.pose0, was.pose0) || !SameBits(in.pose1, was.pose1) || in.shape0 != was.shape0 ||
        in.shape1 != was.shape1 || in.flags0 != was.flags0 || in.flags1 != was.flags1 ||
        !SameBits(in.materials, was.materials) || !SameBits(in.timeStep, was.timeStep) ||
        in.dispatchFunc != was.dispatchFunc || in.choices != was.choices ||
        !SameBits(in.conservativeDistance, was.conservativeDistance) ||
        !SameBits(in.closestDistance, was.closestDistance) || !SameBits(in.breaking, was.breaking) ||
        !SameBits(in.processing, was.processing))
        return false;
    if (manifold_->getNumContacts() != last_->pointsBefore)
        return false;
    for (int i = 0; i < last_->pointsBefore; ++i)
        if (!SameAgeless(manifold_->getContactPoint(i), last_->before[static_cast<size_t>(i)]))
            return false;
    return true;
}

template <class Base>
void Still<Base>::processCollision(const btCollisionObjectWrapper* body0,
                                   const btCollisionObjectWrapper* body1,
                                   const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut)
{
    if (!Eligible())
    {
        // Without the record, the next eligible run has to test.
        last_.reset();
        Base::processCollision(body0, body1, dispatchInfo, resultOut);
        return;
    }
    btPersistentManifold& manifold = *manifold_;
    const Inputs in = Read(body0, body1, dispatchInfo, *resultOut);
    // Copied out before either path writes to the manifold: a replay may fill slot 0 from old slot
    // 1 and then need the old age of slot 0, and a test overwrites the ages with tags.
    std::array<int, kSlots> ages{};
    const int before = manifold.getNumContacts();
    for (int i = 0; i < before; ++i)
        ages[static_cast<size_t>(i)] = manifold.getContactPoint(i).m_lifeTime;

    if (Repeats(in))
    {
        ++StillPairAlgorithm::Tally().repeated;
        // Base would have set this on the result; a repeat skips Base, so it is done here.
        resultOut->setPersistentManifold(&manifold);
        const Run& run = *last_;
        // The count goes first, because Bullet's getContactPoint asserts that the index is below
        // it.
        manifold.setNumContacts(run.pointsAfter);
        for (int j = 0; j < run.pointsAfter; ++j)
        {
            const size_t s = static_cast<size_t>(j);
            btManifoldPoint& point = manifold.getContactPoint(j);
            CopyPoint(point, run.after[s]);
            // A kept point goes on ageing: old age 10 with 1 added gives 11. A new point gets the
            // same starting age as in the recorded run.
            point.m_lifeTime = run.source[s] >= 0 ? ages[static_cast<size_t>(run.source[s])] + run.ageAdded[s]
                                                  : run.ageAdded[s];
        }
        return;
    }

    ++StillPairAlgorithm::Tally().tested;
    // The record is allocated once and overwritten by later tests.
    if (!last_)
        last_ = std::make_unique<Run>();
    Run& run = *last_;
    run.inputs = in;
    run.pointsBefore = before;
    for (int i = 0; i < before; ++i)
    {
        btManifoldPoint& point = manifold.getContactPoint(i);
        StoreAgeless(run.before[static_cast<size_t>(i)], point);
        // i + 1 rather than i, so that slot 0 differs from a new point, which carries no tag. The
        // largest tag, 4 << 24, still fits an int.
        point.m_lifeTime = (i + 1) << kTagShift;
    }
    Base::processCollision(body0, body1, dispatchInfo, resultOut);
    run.pointsAfter = manifold.getNumContacts();
    for (int j = 0; j < run.pointsAfter; ++j)
    {
        const size_t s = static_cast<size_t>(j);
        btManifoldPoint& point = manifold.getContactPoint(j);
        // Undoes the tag: a point from slot 2 that aged by one step reads (3 << 24) + 1, which
        // gives slot 2 and 1 added. An untagged age below 1 << 24 gives slot -1, a new point. The
        // true age must go back into the manifold, or the tag would remain there as a huge age.
        const int tagged = point.m_lifeTime;
        const int slot = (tagged >> kTagShift) - 1;
        run.source[s] = slot;
        run.ageAdded[s] = slot >= 0 ? (tagged & kTagMask) : tagged;
        point.m_lifeTime = slot >= 0 ? ages[static_cast<size_t>(slot)] + run.ageAdded[s] : tagged;
        StoreAgeless(run.after[s], point);
    }
}

}  // namespace

// The pool is held by reference and must outlive this object.
StillPairAlgorithm::CreateFunc::CreateFunc(Test test, bool swapped, ContactAddedCallback combine,
                                           const btPoolAllocator& pool)
    : test_(test), combine_(combine), pool_(pool)
{
    m_swapped = swapped;
}

btCollisionAlgorithm* StillPairAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1)
{
    // One side without contact response makes the pair a trigger pair. Both sides must also have a
    // collider of their own, or the pair gets Bullet's plain algorithm.
    const bool trigger = !body0->getCollisionObject()->hasContactResponse() ||
                         !body1->getCollisionObject()->hasContactResponse();
    const bool own = trigger && WorldState::OwnCollider(body0) && WorldState::OwnCollider(body1);
    const bool still = g_enabled && own;
    if (test_ == Test::BoxBox)
    {
        if (!still)
            return Make<btBoxBoxCollisionAlgorithm>(ci, nullptr, ci, body0, body1);
        // The null manifold leaves Bullet's box algorithm to make its own, which is the one Still
        // looks up in its constructor.
        return Make<Still<btBoxBoxCollisionAlgorithm>>(ci, combine_, nullptr, ci, body0, body1);
    }
    // When swapped, the mesh is body0 and the convex shape body1. Other convex shapes, such as
    // hulls, fall through to Bullet's algorithm.
    const int convexType = (m_swapped ? body1 : body0)->getCollisionShape()->getShapeType();
    if (g_meshOverlap && own &&
        (convexType == BOX_SHAPE_PROXYTYPE || convexType == SPHERE_SHAPE_PROXYTYPE ||
         convexType == CAPSULE_SHAPE_PROXYTYPE))
        return Make<TriggerMeshAlgorithm>(ci, ci, body0, body1, m_swapped);
    return Make<btConvexConcaveCollisionAlgorithm>(ci, ci, body0, body1, m_swapped);
}

template <class T, class... Args>
btCollisionAlgorithm* StillPairAlgorithm::CreateFunc::Make(btCollisionAlgorithmConstructionInfo& ci,
                                                           Args&&... args)
{
    // The pool hands out its element size whatever is asked; the dispatcher frees what did not come from it
    // with btAlignedFree.
    constexpr int size = static_cast<int>(sizeof(T));
    // A T larger than an element would write past its slot: with elements of 128 bytes, a T of 136
    // must get memory of its own.
    void* memory = size <= pool_.getElementSize() ? ci.m_dispatcher1->allocateCollisionAlgorithm(size)
                                                  : btAlignedAlloc(sizeof(T), 16);
    return new (memory) T(std::forward<Args>(args)...);
}

// One set of counts for all Still objects, returned by reference so that a caller can also zero
// it. Runs that were not eligible are in neither count.
StillPairAlgorithm::Counts& StillPairAlgorithm::Tally()
{
    static Counts counts;
    return counts;
}

// A live pair keeps the algorithm it has; the switch takes effect when one is next made.
void StillPairAlgorithm::SetEnabled(bool enabled)
{
    g_enabled = enabled;
}

void StillPairAlgorithm::SetMeshOverlap(bool enabled)
{
    g_meshOverlap = enabled;
}

}  // namespace engine
