// GameObject: a named scene object with a layer, a tag, an active flag, a transform and components.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace engine
{

class Component;
class Transform;
class Scene;
struct Vector3;
struct Quaternion;

class GameObject final : public Object
{
public:
    // Creates an active, empty object (with a transform) at the root of the active scene (an "Untitled"
    // scene is made when none is loaded; while a scene is being filled, that scene), or under a parent.
    // Creation callbacks of components added later run at AddComponent.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

    // Copies an object tree (components, fields and references inside the tree remapped into the copy).
    // All creation and enable callbacks of the copy run before Instantiate returns, before any start.
    // Without a parent the copy keeps the original's world pose; under a parent it keeps the original's
    // local values unless keepWorldPose. The copy keeps the original's name. Components go through the
    // installed IComponentCopier; one it cannot copy is skipped with a logged error. nullptr when the
    // original is destroyed, or when the copy destroyed itself during its creation.
    static GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                                   bool keepWorldPose = false);
    static GameObject* Instantiate(const GameObject& original, const Vector3& position,
                                   const Quaternion& rotation, Transform* parent = nullptr);

    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name)
    {
        if (name == name_)
            return;
        name_ = std::move(name);
        MarkStructureChanged();  // a search by name no longer holds
    }
    int Layer() const { return layer_; }  // 0..31
    void SetLayer(int layer);
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    // Runs OnEnable/OnDisable (and the first creation) of the affected components at once; safe inside
    // the object's own callbacks. Deactivation ends the routines of every component below.
    void SetActive(bool active);

    Transform& GetTransform() const { return *transform_; }
    Scene* GetScene() const { return scene_; }

    // Adds a component; its creation (and enable, when active) callbacks run before this returns.
    // nullptr when it destroyed itself meanwhile, or for a second transform.
    template <class T, class... Args>
    T* AddComponent(Args&&... args)
    {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        return static_cast<T*>(AttachComponent(std::move(component)));
    }
    // Adds an already constructed component (used by the scene loader and the type registry).
    Component* AttachComponent(std::unique_ptr<Component> component);
    // Same, without running callbacks: the loader runs all creations of a load before any start.
    Component* AttachComponentDeferred(std::unique_ptr<Component> component);
    // Room for this many components beside the transform, so that a loader adding them grows the list once.
    void ReserveComponents(size_t count);
    // Runs the creation (and enable) callbacks held back by AttachComponentDeferred, for this object and
    // its active descendants in pre-order. Scene loads and Instantiate do this themselves.
    void RunDeferredCreation();

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetOrAddComponent();
    // Depth first, pre-order, the object itself first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponents() const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Every component of a type in all loaded scenes (and the kept-alive objects).
    template <class T>
    static std::vector<T*> FindAll(bool includeInactive);
    // The first active object by name, or by path "a/b/c" (from an object named a; "/a/b" only from a
    // root), in load order, pre-order; nullptr when none.
    static GameObject* Find(std::string_view nameOrPath);
    // Visits every object of all loaded scenes and the kept-alive objects, pre-order; hidden roots and
    // their trees are left out.
    static void ForEachLoadedObject(bool includeInactive, const std::function<void(GameObject&)>& visit);

    // Hidden from the scene list and never saved (dispatcher objects).
    bool Hidden() const { return hidden_; }
    void SetHidden(bool hidden)
    {
        hidden_ = hidden;
        MarkStructureChanged();
    }

    // Moves on whenever objects or components come or go, the tree is reordered, an object is renamed or
    // an active or hidden flag changes: a search over the loaded objects made at an equal version still
    // holds.
    static uint64_t StructureVersion() { return structureVersion_; }
    // The same, except that active flags do not move it: a search that includes inactive objects, made at
    // an equal version, still holds.
    static uint64_t TreeVersion() { return treeVersion_; }
    static void MarkStructureChanged()
    {
        ++structureVersion_;
        ++treeVersion_;
    }

    // Keeps the object alive across single-mode scene loads (for a child, its root, with a warning).
    static void KeepAcrossLoads(GameObject* object);

protected:
    void DestroyNow() override;

private:
    friend class Transform;
    friend class Scene;
    friend class SceneManager;
    friend class Runtime;
    GameObject(std::string name);
    void ForEachInTree(bool includeInactive, const std::function<void(GameObject&)>& visit) const;
    // The same pre-order as ForEachInTree, without its snapshot, for visits that change nothing; a visit
    // returns false to stop the walk, and so does WalkTree.
    template <class Visit>
    bool WalkTree(bool includeInactive, Visit& visit) const;
    using WalkVisit = bool (*)(void* context, GameObject& object);
    bool WalkTree(bool includeInactive, WalkVisit visit, void* context) const;
    template <class T>
    void AppendComponents(std::vector<T*>& out) const;
    static GameObject* Search(std::string_view nameOrPath);  // Find without its memory
    // The roots ForEachLoadedObject starts from, in its order.
    static void LoadedRoots(std::vector<GameObject*>& out);
    GameObject* ParentObject() const;
    friend class Lifecycle;
    friend class ObjectTreeCopier;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool hidden_ = false;
    inline static uint64_t structureVersion_ = 1;
    inline static uint64_t treeVersion_ = 1;
    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;  // components_[0]
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Transform.h"

namespace engine
{

template <class T>
T* GameObject::GetComponent() const
{
    for (const auto& c : components_)
        if (!c->IsPendingDestroy())
            if (auto* t = ComponentCast<T>(c.get()))
                return t;
    return nullptr;
}

template <class T>
T* GameObject::GetOrAddComponent()
{
    if (T* existing = GetComponent<T>())
        return existing;
    return AddComponent<T>();
}

template <class T>
void GameObject::AppendComponents(std::vector<T*>& out) const
{
    for (const auto& c : components_)
        if (!c->IsPendingDestroy())
            if (auto* t = ComponentCast<T>(c.get()))
                out.push_back(t);
}

template <class T>
std::vector<T*> GameObject::GetComponents() const
{
    std::vector<T*> out;
    AppendComponents(out);
    return out;
}

template <class Visit>
bool GameObject::WalkTree(bool includeInactive, Visit& visit) const
{
    return WalkTree(
        includeInactive, [](void* context, GameObject& o) { return (*static_cast<Visit*>(context))(o); },
        &visit);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const
{
    T* found = nullptr;
    auto visit = [&](GameObject& o)
    {
        found = o.GetComponent<T>();
        return found == nullptr;
    };
    WalkTree(includeInactive, visit);
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const
{
    std::vector<T*> out;
    auto visit = [&](GameObject& o)
    {
        o.AppendComponents(out);
        return true;
    };
    WalkTree(includeInactive, visit);
    return out;
}

template <class T>
std::vector<T*> GameObject::FindAll(bool includeInactive)
{
    std::vector<T*> out;
    std::vector<GameObject*> roots;
    LoadedRoots(roots);
    auto visit = [&](GameObject& o)
    {
        o.AppendComponents(out);
        return true;
    };
    for (GameObject* root : roots)
        root->WalkTree(includeInactive, visit);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const
{
    for (const GameObject* o = this; o; o = o->ParentObject())
        if (T* c = o->GetComponent<T>())
            return c;
    return nullptr;
}

}  // namespace engine
