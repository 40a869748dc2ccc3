#include "engine/physics/StillPairAlgorithm.h"

#include <cstring>
#include <new>

#include "engine/physics/Collider.h"
#include "engine/physics/ColliderState.h"
#include "engine/physics/WorldState.h"

namespace engine
{

namespace
{
bool g_enabled = true;

// Ages are tagged with their slot while the triangles are tested: no test reads a point's age, so the tags
// only tell, afterwards, which slot each point's age came from.
constexpr int kTagShift = 24;
constexpr int kTagMask = (1 << kTagShift) - 1;

template <class T>
bool SameBits(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The point with its age cleared, copied bytewise so that equal points compare equal.
btManifoldPoint Ageless(const btManifoldPoint& point)
{
    btManifoldPoint copy;
    std::memcpy(static_cast<void*>(&copy), &point, sizeof(btManifoldPoint));
    copy.m_lifeTime = 0;
    return copy;
}

bool SamePoint(const btManifoldPoint& point, const btManifoldPoint& ageless)
{
    const btManifoldPoint copy = Ageless(point);
    return std::memcmp(static_cast<const void*>(&copy), static_cast<const void*>(&ageless),
                       sizeof(btManifoldPoint)) == 0;
}

const ColliderState* OwnCollider(const btCollisionObjectWrapper* wrap)
{
    const btCollisionObject* object = wrap->getCollisionObject();
    if (object->getUserIndex() != WorldState::kColliderObject ||
        wrap->getCollisionShape() != object->getCollisionShape())
        return nullptr;
    return static_cast<const ColliderState*>(object->getUserPointer());
}
}  // namespace

StillPairAlgorithm::CreateFunc::CreateFunc(bool swapped, ContactAddedCallback combine,
                                           const btPoolAllocator& pool)
    : combine_(combine), pool_(pool)
{
    m_swapped = swapped;
}

btCollisionAlgorithm* StillPairAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1)
{
    const ColliderState* a = OwnCollider(body0);
    const ColliderState* b = OwnCollider(body1);
    const bool trigger = !body0->getCollisionObject()->hasContactResponse() ||
                         !body1->getCollisionObject()->hasContactResponse();
    if (!g_enabled || !a || !b || !trigger)
    {
        void* memory =
            ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(btConvexConcaveCollisionAlgorithm));
        return new (memory) btConvexConcaveCollisionAlgorithm(ci, body0, body1, m_swapped);
    }
    // The pool hands out its element size whatever is asked; the dispatcher frees what did not come from it
    // with btAlignedFree.
    constexpr int size = static_cast<int>(sizeof(StillPairAlgorithm));
    void* memory = size <= pool_.getElementSize() ? ci.m_dispatcher1->allocateCollisionAlgorithm(size)
                                                  : btAlignedAlloc(sizeof(StillPairAlgorithm), 16);
    return new (memory) StillPairAlgorithm(ci, body0, body1, m_swapped, combine_);
}

StillPairAlgorithm::Counts& StillPairAlgorithm::Tally()
{
    static Counts counts;
    return counts;
}

void StillPairAlgorithm::SetEnabled(bool enabled)
{
    g_enabled = enabled;
}

StillPairAlgorithm::StillPairAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                                       const btCollisionObjectWrapper* body0,
                                       const btCollisionObjectWrapper* body1, bool swapped,
                                       ContactAddedCallback combine)
    : btConvexConcaveCollisionAlgorithm(ci, body0, body1, swapped), combine_(combine)
{
    btManifoldArray manifolds;
    getAllContactManifolds(manifolds);
    manifold_ = manifolds.size() == 1 ? manifolds[0] : nullptr;
}

StillPairAlgorithm::~StillPairAlgorithm() = default;

bool StillPairAlgorithm::Eligible() const
{
    // Callbacks we do not know could read or count what a repeat leaves out.
    return manifold_ && gContactAddedCallback == combine_ && !gContactProcessedCallback &&
           !gContactDestroyedCallback && !gContactStartedCallback && !gContactEndedCallback;
}

StillPairAlgorithm::Inputs StillPairAlgorithm::Read(const btCollisionObjectWrapper* body0,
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
    const ColliderState* a = OwnCollider(body0);
    const ColliderState* b = OwnCollider(body1);
    if (a && b)
        in.materials = {a->collider.Material().friction, a->collider.Material().bounciness,
                        b->collider.Material().friction, b->collider.Material().bounciness};
    in.timeStep = dispatchInfo.m_timeStep;
    in.closestDistance = resultOut.m_closestPointDistanceThreshold;
    in.breaking = manifold_->getContactBreakingThreshold();
    in.processing = manifold_->getContactProcessingThreshold();
    return in;
}

bool StillPairAlgorithm::Repeats(const Inputs& in) const
{
    if (!last_)
        return false;
    const Inputs& was = last_->inputs;
    if (!SameBits(in.pose0, was.pose0) || !SameBits(in.pose1, was.pose1) || in.shape0 != was.shape0 ||
        in.shape1 != was.shape1 || in.flags0 != was.flags0 || in.flags1 != was.flags1 ||
        !SameBits(in.materials, was.materials) || !SameBits(in.timeStep, was.timeStep) ||
        !SameBits(in.closestDistance, was.closestDistance) || !SameBits(in.breaking, was.breaking) ||
        !SameBits(in.processing, was.processing))
        return false;
    if (manifold_->getNumContacts() != last_->pointsBefore)
        return false;
    for (int i = 0; i < last_->pointsBefore; ++i)
        if (!SamePoint(manifold_->getContactPoint(i), last_->before[static_cast<size_t>(i)]))
            return false;
    return true;
}

void StillPairAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                          const btCollisionObjectWrapper* body1,
                                          const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut)
{
    if (!g_enabled || !Eligible())
    {
        last_.reset();
        btConvexConcaveCollisionAlgorithm::processCollision(body0, body1, dispatchInfo, resultOut);
        return;
    }
    btPersistentManifold& manifold = *manifold_;
    const Inputs in = Read(body0, body1, dispatchInfo, *resultOut);
    std::array<int, kSlots> ages{};
    const int before = manifold.getNumContacts();
    for (int i = 0; i < before; ++i)
        ages[static_cast<size_t>(i)] = manifold.getContactPoint(i).m_lifeTime;

    if (Repeats(in))
    {
        ++Tally().repeated;
        resultOut->setPersistentManifold(&manifold);
        const Run& run = *last_;
        manifold.setNumContacts(run.pointsAfter);
        for (int j = 0; j < run.pointsAfter; ++j)
        {
            const size_t s = static_cast<size_t>(j);
            btManifoldPoint& point = manifold.getContactPoint(j);
            std::memcpy(static_cast<void*>(&point), &run.after[s], sizeof(btManifoldPoint));
            point.m_lifeTime = run.source[s] >= 0 ? ages[static_cast<size_t>(run.source[s])] + run.ageAdded[s]
                                                  : run.ageAdded[s];
        }
        return;
    }

    ++Tally().tested;
    if (!last_)
        last_ = std::make_unique<Run>();
    Run& run = *last_;
    run.inputs = in;
    run.pointsBefore = before;
    for (int i = 0; i < before; ++i)
    {
        btManifoldPoint& point = manifold.getContactPoint(i);
        run.before[static_cast<size_t>(i)] = Ageless(point);
        point.m_lifeTime = (i + 1) << kTagShift;
    }
    btConvexConcaveCollisionAlgorithm::processCollision(body0, body1, dispatchInfo, resultOut);
    run.pointsAfter = manifold.getNumContacts();
    for (int j = 0; j < run.pointsAfter; ++j)
    {
        const size_t s = static_cast<size_t>(j);
        btManifoldPoint& point = manifold.getContactPoint(j);
        const int tagged = point.m_lifeTime;
        const int slot = (tagged >> kTagShift) - 1;
        run.source[s] = slot;
        run.ageAdded[s] = slot >= 0 ? (tagged & kTagMask) : tagged;
        point.m_lifeTime = slot >= 0 ? ages[static_cast<size_t>(slot)] + run.ageAdded[s] : tagged;
        run.after[s] = Ageless(point);
    }
}

}  // namespace engine
