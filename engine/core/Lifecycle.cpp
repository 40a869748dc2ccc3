/*
 * Takes components and whole object trees through creation, enabling, disabling and destruction,
 * then releases their memory. Destruction has two stages: the target is marked and its callbacks
 * run, then its ids are killed so that lookups fail, while the memory waits in pendingFree during
 * play and goes at once otherwise. Delayed destroys sit in a list of their own until
 * RunDueDestroys hands them to Object::Destroy. The counters and lists here are shared by all
 * calls and have no lock, so the calls belong on one thread.
 */
#include "engine/core/Lifecycle.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/ComponentCallList.h"
#include "engine/core/ComponentCallbacks.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTable.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine
{

namespace
{
// Counts nested Suspend calls, so activation stays off until the outermost Resume: two Suspends
// and one Resume leave 1, which still counts as suspended.
int suspendDepth = 0;
uint64_t sequence = 0;
// Ids rather than pointers, since an entry's memory may go with its ancestor's before its own turn
// comes.
std::vector<ObjectId> pendingFree;
struct DelayedDestroy
{
    ObjectId id;
    double due;  // scaled clock
};
std::vector<DelayedDestroy> delayed;

// The cast is unchecked, so T must match the kind of object the id was taken from. A dead or stale
// id gives null.
template <class T>
T* LiveAs(ObjectId id)
{
    return static_cast<T*>(ObjectTable::Instance().Live(id));
}

// The ids of an object's components when a walk over them starts (its callbacks may add or remove some).
// Most objects have a handful, held without an allocation.
class ComponentIds
{
public:
    explicit ComponentIds(const GameObject& object)
    {
        const auto& components = object.Components();
        size_ = components.size();
        // Up to 8 ids fit in held_. With 9, the vector is sized to 9 and data_ switches to it
        // before the loop below writes.
        if (size_ > kHeld)
        {
            more_.resize(size_);
            data_ = more_.data();
        }
        for (size_t i = 0; i < size_; ++i)
            data_[i] = components[i]->Id();
    }
    // data_ may point into this object's own held_, so a memberwise copy would be left pointing at
    // the source's array.
    ComponentIds(const ComponentIds&) = delete;
    ComponentIds& operator=(const ComponentIds&) = delete;

    const ObjectId* begin() const { return data_; }
    const ObjectId* end() const { return data_ + size_; }

private:
    static constexpr size_t kHeld = 8;
    ObjectId held_[kHeld];
    std::vector<ObjectId> more_;
    ObjectId* data_ = held_;
    size_t size_ = 0;
};
}  // namespace

void Lifecycle::Suspend()
{
    ++suspendDepth;
}
void Lifecycle::Resume()
{
    --suspendDepth;
}
bool Lifecycle::Suspended()
{
    return suspendDepth > 0;
}

uint64_t Lifecycle::NextSequence()
{
    return ++sequence;
}

// Each flag is set before its callback runs, so a callback that leads back here does not run the
// same one twice.
void Lifecycle::Activate(Component& c)
{
    GameObject* object = c.gameObject_;
    if (suspendDepth > 0 || !object || &c == object->transform_ || c.pendingDestroy_ ||
        object->pendingDestroy_)
        return;
    if (!Runtime::IsPlaying() && !c.RunsInEditMode())
        return;
    if (!object->ActiveInHierarchy())
        return;
    // Both ids are read before the creation callback, because afterwards c and its object may be
    // freed memory, while an id can still be looked up.
    const ObjectId id = c.Id();
    const ObjectId objectId = object->Id();
    if (!c.created_)
    {
        c.created_ = true;
        ComponentCallbacks::Create(c);
        // The component may have destroyed or deactivated itself (a duplicate singleton does).
        if (!LiveAs<Component>(id) || !LiveAs<GameObject>(objectId) || c.pendingDestroy_ ||
            object->pendingDestroy_ || !object->ActiveInHierarchy())
            return;
    }
    // enabled_ is read after the creation callback, so a component that cleared it there ends up
    // created but not enabled.
    if (c.enabled_ && !c.enabledCalled_)
    {
        c.enabledCalled_ = true;
        ComponentCallList::Instance().Add(c);
        // A component switched off and on again after it has started is not queued for a second
        // start.
        if (!c.started_)
            ComponentCallList::Instance().QueueStart(c);
        ComponentCallbacks::Enable(c);
    }
}

void Lifecycle::Deactivate(Component& c)
{
    if (!c.enabledCalled_)
        return;
    // Cleared before the callback, so a nested call made by it returns at once instead of
    // disabling twice.
    c.enabledCalled_ = false;
    ComponentCallList::Instance().Remove(c);
    ComponentCallbacks::Disable(c);
}

// Appends root without testing its flags, then its children depth first; a skipped child takes its
// whole subtree with it. With activeOnly set, a root R with children A (inactive) and B gives R, B
// and B's active descendants.
void Lifecycle::CollectTree(GameObject& root, bool activeOnly, std::vector<ObjectId>& out)
{
    out.push_back(root.Id());
    for (Transform* child : root.transform_->children_)
    {
        GameObject& o = *child->gameObject_;
        if (o.pendingDestroy_ || (activeOnly && !o.activeSelf_))
            continue;
        CollectTree(o, activeOnly, out);
    }
}

void Lifecycle::ActivateTree(GameObject& root)
{
    if (suspendDepth > 0 || root.pendingDestroy_ || !root.ActiveInHierarchy())
        return;
    std::vector<ObjectId> objects;
    CollectTree(root, true, objects);
    for (ObjectId objectId : objects)
    {
        GameObject* object = LiveAs<GameObject>(objectId);
        if (!object || object->pendingDestroy_ || !object->ActiveInHierarchy())
            continue;
        for (ObjectId id : ComponentIds(*object))
        {
            Component* c = LiveAs<Component>(id);
            // Looked up again at each step because the previous Activate may have freed the object
            // or turned it off; the rest of its components are then left alone.
            object = LiveAs<GameObject>(objectId);
            if (!object || !object->ActiveInHierarchy())
                break;
            if (c && c->gameObject_ == object)
                Activate(*c);
        }
    }
}

void Lifecycle::DeactivateTree(GameObject& root)
{
    std::vector<ObjectId> objects;
    CollectTree(root, true, objects);
    for (ObjectId objectId : objects)
    {
        GameObject* object = LiveAs<GameObject>(objectId);
        if (!object || object->ActiveInHierarchy())  // re-activated by an earlier OnDisable
            continue;
        for (ObjectId id : ComponentIds(*object))
        {
            Component* c = LiveAs<Component>(id);
            if (!c || c->gameObject_ != object)
                continue;
            Deactivate(*c);
            // Routines end even for a component that was not enabled, where Deactivate returns
            // early. The lookup comes first because the disable callback may have freed c.
            if (LiveAs<Component>(id))
                RoutineScheduler::Instance().StopAll(*c);
            object = LiveAs<GameObject>(objectId);
            if (!object || object->ActiveInHierarchy())
                break;
        }
    }
}

void Lifecycle::DestroyObject(GameObject& root)
{
    if (root.pendingDestroy_)
        return;
    std::vector<ObjectId> objects;
    // Inactive children are included, but children already being destroyed are not, as the call
    // that marked them deals with them.
    CollectTree(root, false, objects);
    // The whole tree is marked before the first callback, so nested calls to DestroyObject or
    // DestroyComponent for its members return early and Activate refuses them.
    for (ObjectId id : objects)
        LiveAs<GameObject>(id)->pendingDestroy_ = true;
    GameObject::MarkStructureChanged();

    // The tree goes inactive first (every OnDisable, ending routines), then is destroyed (every OnDestroy).
    auto forEachComponent = [&](auto&& visit)
    {
        for (ObjectId objectId : objects)
        {
            GameObject* object = LiveAs<GameObject>(objectId);
            if (!object)
                continue;
            // A component already being destroyed on its own is skipped, since DestroyComponent
            // runs its callbacks.
            for (ObjectId id : ComponentIds(*object))
                if (Component* c = LiveAs<Component>(id); c && !c->pendingDestroy_)
                    visit(*c);
        }
    };
    forEachComponent(
        [](Component& c)
        {
            const ObjectId id = c.Id();
            Deactivate(c);
            if (LiveAs<Component>(id))
                RoutineScheduler::Instance().StopAll(c);
        });
    forEachComponent(
        [](Component& c)
        {
            // A component whose creation never ran, for instance because its object was never
            // active, gets no destroy callback.
            if (c.created_)
                ComponentCallbacks::Destroy(c);
        });
    // Ids are killed only after both callback passes over the tree, so its members can still be
    // looked up while those passes run.
    for (ObjectId objectId : objects)
    {
        GameObject* object = LiveAs<GameObject>(objectId);
        if (!object)
            continue;
        for (const auto& c : object->components_)
        {
            if (LiveAs<Component>(c->Id()))
            {
                ComponentCallList::Instance().Remove(*c);
                RoutineScheduler::Instance().StopAll(*c);  // one started by OnDestroy of a neighbour
                c->pendingDestroy_ = true;
                GameObject::MarkStructureChanged();
                ObjectTable::Instance().Kill(c->Id());
            }
        }
        ObjectTable::Instance().Kill(objectId);
    }
    // Only root is queued or freed, not its descendants, which go with it.
    if (Runtime::IsPlaying())
        pendingFree.push_back(root.Id());
    else
        FreeObject(root);
}

void Lifecycle::DestroyComponent(Component& c)
{
    GameObject* object = c.gameObject_;
    // A component whose object is already being destroyed is left to DestroyObject, which handles
    // it with the rest of the tree.
    if (c.pendingDestroy_ || !object || object->pendingDestroy_)
        return;
    if (&c == object->transform_)
    {
        Log::Error("Destroy: the transform of '" + object->Name() +
                   "' cannot be destroyed on its own; destroy the object instead");
        return;
    }
    const ObjectId id = c.Id();
    // Set before the callbacks, so the disable callback cannot get the component activated again.
    c.pendingDestroy_ = true;
    GameObject::MarkStructureChanged();
    Deactivate(c);
    RoutineScheduler::Instance().StopAll(c);
    if (c.created_)
        ComponentCallbacks::Destroy(c);
    if (!LiveAs<Component>(id))  // freed meanwhile (edit mode, the object went with it)
        return;
    ComponentCallList::Instance().Remove(c);
    // The second StopAll ends routines that the destroy callback may have started.
    RoutineScheduler::Instance().StopAll(c);
    ObjectTable::Instance().Kill(id);
    if (Runtime::IsPlaying())
        pendingFree.push_back(id);
    else
        FreeComponent(c);
}

void Lifecycle::DestroyLater(Object& object, float delaySeconds)
{
    // With the clock at 12.0 and a delay of 2.5 the entry is due at 14.5. Keeping only the id
    // means an object that dies first leaves nothing but an entry to drop.
    delayed.push_back({object.Id(), Time::ScaledClock() + delaySeconds});
}

void Lifecycle::RunDueDestroys()
{
    if (delayed.empty())
        return;
    // The margin absorbs rounding: with the clock at 5.0, an entry due at 5.0000005 still runs
    // now.
    const double now = Time::ScaledClock() + 1e-6;
    std::vector<DelayedDestroy> due;
    // Due entries leave the list before any destroy runs, because a callback may call DestroyLater
    // and change that list. Entries whose object is gone are dropped here too.
    std::erase_if(delayed,
                  [&](const DelayedDestroy& d)
                  {
                      const bool gone = !ObjectTable::Instance().Live(d.id);
                      if (!gone && d.due <= now)
                          due.push_back(d);
                      return gone || d.due <= now;
                  });
    for (const DelayedDestroy& d : due)
        Object::Destroy(ObjectTable::Instance().Live(d.id));
}

void Lifecycle::FreeObject(GameObject& object)
{
    // Unlinking comes first, while the transform still exists, so the parent's child list does not
    // keep a pointer to it.
    object.transform_->Unlink();
    delete &object;
    GameObject::MarkStructureChanged();
}

void Lifecycle::FreeComponent(Component& component)
{
    GameObject::MarkStructureChanged();
    auto& list = component.gameObject_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
    // Erasing the list entry frees the component, so the reference must not be used afterwards.
    if (it != list.end())
        list.erase(it);
}

void Lifecycle::FreePending()
{
    while (!pendingFree.empty())
    {
        std::vector<ObjectId> batch;
        // Ids queued while this batch is being freed go into the emptied list, and the outer loop
        // takes them in its next pass.
        batch.swap(pendingFree);
        for (ObjectId id : batch)
        {
            // Stored is needed because these ids were killed at the destroy, so Live would give
            // null.
            Object* object = ObjectTable::Instance().Stored(id);
            if (!object)
                continue;  // went with an ancestor freed before it
            if (auto* o = dynamic_cast<GameObject*>(object))
                FreeObject(*o);
            else if (auto* c = dynamic_cast<Component*>(object))
                FreeComponent(*c);
        }
    }
}

size_t Lifecycle::PendingFreeCount()
{
    return pendingFree.size();
}

void Lifecycle::Reset()
{
    delayed.clear();
    // Forgets the ids without freeing their objects, so FreePending has to run before this.
    pendingFree.clear();
    suspendDepth = 0;
}

}  // namespace engine
