// StillPairAlgorithm: a trigger's contact test against a triangle mesh that, when nothing it reads has
// changed since its last run, writes that run's result again instead of testing every triangle anew.
// Internal to engine/physics: it includes Bullet, which nothing outside this folder may.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/physics/BulletHeaders.h"

namespace engine
{

// The mesh test reads the two poses, the two shapes and flags, the materials the contact-added callback
// combines and the manifold's points; it writes only the manifold (the per-triangle tests live within one
// run). So when all of these are bit for bit what the last run started from, its result is that run's
// result: the points it left, with each point's age carried on from the slot it came from. A trigger's
// manifold is never touched by the solver, so a trigger resting on the ground meets this every step.
class StillPairAlgorithm : public btConvexConcaveCollisionAlgorithm
{
public:
    // Made for every convex-mesh pair: the still path for a trigger's own object against a mesh object,
    // the library's plain algorithm for every other pair.
    class CreateFunc : public btCollisionAlgorithmCreateFunc
    {
    public:
        CreateFunc(bool swapped, ContactAddedCallback combine, const btPoolAllocator& pool);
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;

    private:
        ContactAddedCallback combine_;
        const btPoolAllocator& pool_;  // the dispatcher's algorithm pool
    };

    // Runs that repeated the last result, and runs that tested the triangles (for tests and profiles).
    struct Counts
    {
        uint64_t repeated = 0;
        uint64_t tested = 0;
    };
    static Counts& Tally();
    // Off: every run tests the triangles, as the library's algorithm does (tests compare both paths).
    static void SetEnabled(bool enabled);

    StillPairAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
                       const btCollisionObjectWrapper* body1, bool swapped, ContactAddedCallback combine);
    ~StillPairAlgorithm() override;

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
        btScalar closestDistance = 0;
        btScalar breaking = 0;
        btScalar processing = 0;
    };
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
    std::unique_ptr<Run> last_;
};

}  // namespace engine
