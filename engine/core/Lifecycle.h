// Lifecycle: runs creation, enable, disable and destruction over objects and trees, and frees the dead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"

namespace engine
{

class Component;
class GameObject;

// Walks take snapshots (ids) first and check every entry again before a callback, so callbacks may
// create, destroy, activate or re-parent anything, their own object included.
class Lifecycle
{
public:
    // While suspended (a scene being filled, a copy being wired) no creation or enable runs.
    static void Suspend();
    static void Resume();
    static bool Suspended();

    static uint64_t NextSequence();

    // OnCreate (the first time) then OnEnable (when enabled) for a component on an active object.
    static void Activate(Component& c);
    static void Deactivate(Component& c);  // OnDisable when OnEnable had run
    // Creation and enable for root and its active descendants, pre-order, each object's components in order.
    static void ActivateTree(GameObject& root);
    // OnDisable and the end of routines for root and the descendants that were active with it; root's
    // own flag is ignored (it has just been cleared, or root moved under an inactive parent).
    static void DeactivateTree(GameObject& root);

    static void DestroyObject(GameObject& root);
    static void DestroyComponent(Component& c);
    static void DestroyLater(Object& object, float delaySeconds);
    static void RunDueDestroys();  // delayed destroys whose time came (scaled)

    static void FreePending();  // the end of the frame: memory of everything destroyed in play mode
    static size_t PendingFreeCount();
    static void Reset();  // forgets delayed destroys and the sequence (after everything was freed)

private:
    static void CollectTree(GameObject& root, bool activeOnly, std::vector<ObjectId>& out);
    static void FreeObject(GameObject& object);
    static void FreeComponent(Component& component);
};

}  // namespace engine
