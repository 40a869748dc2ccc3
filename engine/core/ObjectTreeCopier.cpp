/*
 * Builds a copy of an object tree, places it under a parent or in a scene, and only then lets its
 * callbacks run. CopyTree clones objects and components from the top down while filling a map from
 * original ids to copies. Copy then passes the finished map to the component copier to remap
 * references, sets the pose and calls ActivateTree.
 */
#include "engine/core/ObjectTreeCopier.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/ComponentCallbacks.h"
#include "engine/core/ComponentCopier.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/ObjectTable.h"
#include "engine/core/SceneManager.h"

namespace engine
{

struct ObjectTreeCopier::Context
{
    IComponentCopier* copier = nullptr;
    // Keyed by the originals' ids, for objects, transforms and components alike; a component that
    // could not be cloned has no entry.
    ReferenceMap map;
    std::vector<Component*> copies;
};

GameObject* ObjectTreeCopier::CopyTree(const GameObject& original, Context& context)
{
    auto* copy = new GameObject(original.name_);
    copy->tag_ = original.tag_;
    copy->layer_ = original.layer_;
    copy->activeSelf_ = original.activeSelf_;
    copy->hidden_ = original.hidden_;
    const Transform& from = *original.transform_;
    // The constructor has already given the copy a transform, so its values are filled in here and
    // the component loop below skips the original's.
    Transform& to = *copy->transform_;
    to.localPosition_ = from.localPosition_;
    to.localRotation_ = from.localRotation_;
    to.localScale_ = from.localScale_;
    context.map[original.Id()] = copy;
    context.map[from.Id()] = &to;

    for (const auto& component : original.components_)
    {
        if (component.get() == original.transform_ || component->IsPendingDestroy())
            continue;
        std::unique_ptr<Component> clone;
        if (context.copier)
        {
            // Caught here, a failure costs the copy one component; let through, it would also skip
            // the Resume in Copy and leave activation suspended.
            try
            {
                clone = context.copier->Clone(*component);
            }
            catch (...)
            {
                ComponentCallbacks::LogFailure(*component, "copying for Instantiate");
                clone.reset();
            }
        }
        if (!clone)
        {
            Log::Error("Instantiate: " + std::string(component->TypeName()) + " on '" + original.name_ +
                       "' cannot be copied (" +
                       (context.copier ? "unknown type" : "no object cloner installed") +
                       "); the copy goes without it");
            continue;
        }
        clone->enabled_ = component->enabled_;
        context.map[component->Id()] = clone.get();
        context.copies.push_back(copy->AttachComponentDeferred(std::move(clone)));
    }

    for (const Transform* child : from.children_)
    {
        if (child->gameObject_->IsPendingDestroy())
            continue;
        GameObject* childCopy = CopyTree(*child->gameObject_, context);
        childCopy->transform_->parent_ = &to;
        // Children are appended in the order they are visited, so siblings keep the original's
        // order.
        to.children_.push_back(childCopy->transform_);
        GameObject::MarkStructureChanged();
    }
    return copy;
}

GameObject* ObjectTreeCopier::Copy(const GameObject& original, Transform* parent, bool keepWorldPose,
                                   const Vector3* position, const Quaternion* rotation)
{
    if (original.IsPendingDestroy())
    {
        Log::Error("Instantiate: '" + original.Name() + "' has been destroyed; nothing was copied");
        return nullptr;
    }
    Context context;
    context.copier = GetComponentCopier();
    // Wiring first: no callback of the copy may see a half-built tree.
    Lifecycle::Suspend();
    GameObject* copy = CopyTree(original, context);
    // Waits until the whole tree exists, since a component may refer to an object copied after it.
    // Without a copier the list is empty, so the pointer is not null inside the loop.
    for (Component* c : context.copies)
    {
        try
        {
            context.copier->RemapReferences(*c, context.map);
        }
        catch (...)
        {
            ComponentCallbacks::LogFailure(*c, "remapping references for Instantiate");
        }
    }

    Transform& t = *copy->transform_;
    const Transform& from = *original.transform_;
    if (parent)
    {
        copy->scene_ = parent->gameObject_->scene_;
        t.MoveToScene(copy->scene_);
        t.Link(parent, -1);
        if (keepWorldPose && !position)
        {
            t.SetPositionAndRotation(from.Position(), from.Rotation());
            const Vector3 parentScale = parent->LossyScale();
            const Vector3 world = from.LossyScale();
            // Divides out the parent's scale to keep the world size: a world scale of 6 under a
            // parent scale of 2 gives a local 3. An axis where the parent's scale is 0 takes the
            // world value, avoiding a division by zero.
            t.SetLocalScale({parentScale.x == 0 ? world.x : world.x / parentScale.x,
                             parentScale.y == 0 ? world.y : world.y / parentScale.y,
                             parentScale.z == 0 ? world.z : world.z / parentScale.z});
        }
    }
    else
    {
        copy->scene_ = SceneManager::SceneForNewObjects();
        t.MoveToScene(copy->scene_);
        t.Link(nullptr, -1);
        if (!position)
            t.SetPositionAndRotation(from.Position(), from.Rotation());
    }
    if (position && rotation)
        t.SetPositionAndRotation(*position, *rotation);
    Lifecycle::Resume();

    // Read before activation, because the copy's memory may be gone afterwards and only the id can
    // still be checked.
    const ObjectId id = copy->Id();
    Lifecycle::ActivateTree(*copy);
    // A copy that destroyed itself while being created reads as absent to the caller too.
    return ObjectTable::Instance().Live(id) ? copy : nullptr;
}

}  // namespace engine
