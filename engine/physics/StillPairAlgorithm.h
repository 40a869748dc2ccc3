// StillPairAlgorithm: the pair algorithms of triggers. A trigger box against a box repeats its last run's
// result when nothing it reads has changed since; a trigger against a triangle mesh takes the exact overlap
// test (TriggerOverlap.h).
// Internal to engine/physics: it includes Bullet, which nothing outside this folder may.
#pragma once

#include <cstdint>

#include "engine/physics/BulletHeaders.h"

namespace engine
{

// The box test reads the two poses, the two shapes and flags, the materials the contact-added callback
// combines and the manifold's points; it writes only the manifold and keeps nothing. So when all of these
// are bit for bit what the last run started from, its result is that run's result: the points it left,
// with each point's age carried on from the slot it came from. A trigger's manifold is never touched by
// the solver, so a trigger standing still meets this every step.
class StillPairAlgorithm
{
public:
    enum class Test
    {
        ConvexMesh,  // a convex shape against a triangle mesh (`swapped`: the mesh first)
        BoxBox,
    };

    // For a pair of a trigger's own object and another own object (no compound child): the still box
    // test, or against a mesh the exact overlap test when the convex shape is a box, sphere or capsule.
    // The library's plain algorithm for every other pair.
    class CreateFunc : public btCollisionAlgorithmCreateFunc
    {
    public:
        CreateFunc(Test test, bool swapped, ContactAddedCallback combine, const btPoolAllocator& pool);
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;

    private:
        template <class T, class... Args>
        btCollisionAlgorithm* Make(btCollisionAlgorithmConstructionInfo& ci, Args&&... args);

        Test test_;
        ContactAddedCallback combine_;
        const btPoolAllocator& pool_;  // the dispatcher's algorithm pool
    };

    // Runs that repeated the last result, and runs that tested (for tests and profiles).
    struct Counts
    {
        uint64_t repeated = 0;
        uint64_t tested = 0;
    };
    static Counts& Tally();
    // Off: still algorithms made from now on test every run, as the library's do (tests compare both
    // paths); the overlap test against meshes is made either way.
    static void SetEnabled(bool enabled);
    // Off: triggers against meshes made from now on take the library's contact generation instead of the
    // overlap test (tests compare both).
    static void SetMeshOverlap(bool enabled);
};

}  // namespace engine
