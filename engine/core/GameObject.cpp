/*
 * Builds scene objects, keeps their component lists and active flags, and walks or searches the
 * trees they form. The tree itself hangs on the transforms: a step down goes through children_, a
 * step up through parent_, and gameObject_ leads back to the object. Structural changes move
 * static version counters, and Find trusts its remembered answers only while structureVersion_
 * stands still. Callbacks for activation and destruction are left to Lifecycle, which is called
 * after the flag or list here has been updated.
 */
#include "engine/core/GameObject.h"

#include <string>
#include <typeinfo>

#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/core/ComponentCallbacks.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/ObjectTable.h"
#include "engine/core/ObjectTreeCopier.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine
{

GameObject::GameObject(std::string name) : name_(std::move(name))
{
    auto transform = std::make_unique<Transform>();
    transform->gameObject_ = this;
    transform->sequence_ = Lifecycle::NextSequence();
    transform->created_ = true;  // a transform has no creation of its own, only its OnDestroy
    // The raw pointer is taken before the move; components_ owns the transform and holds it as its
    // first entry.
    transform_ = transform.get();
    components_.push_back(std::move(transform));
    MarkStructureChanged();
}

GameObject::~GameObject()
{
    // Children go with their parent; none of them unlinks itself from a list that is going away.
    for (Transform* child : transform_->children_)
    {
        child->parent_ = nullptr;
        child->gameObject_->scene_ = nullptr;
        // Deleting a child runs this same destructor for its own children, so the whole subtree
        // goes, deepest objects first.
        delete child->gameObject_;
    }
    // These pointers dangle after the loop, so they are dropped before components_.clear()
    // destroys the transform that holds them.
    transform_->children_.clear();
    components_.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent)
{
    auto* object = new GameObject(std::move(name));
    if (parent)
    {
        // The scene is set before Link in both branches. The returned pointer does not own a
        // child: the parent's destructor deletes it.
        object->scene_ = parent->GetGameObject().scene_;
        object->transform_->Link(parent, -1);
    }
    else
    {
        object->scene_ = SceneManager::SceneForNewObjects();
        object->transform_->Link(nullptr, -1);
    }
    return object;
}

GameObject* GameObject::Instantiate(const GameObject& original, Transform* parent, bool keepWorldPose)
{
    return ObjectTreeCopier::Copy(original, parent, keepWorldPose, nullptr, nullptr);
}

GameObject* GameObject::Instantiate(const GameObject& original, const Vector3& position,
                                    const Quaternion& rotation, Transform* parent)
{
    return ObjectTreeCopier::Copy(original, parent, false, &position, &rotation);
}

void GameObject::SetLayer(int layer)
{
    // Layer 31 is accepted; 32 or -1 is logged and the old layer stays.
    if (layer < 0 || layer > 31)
    {
        Log::Error("SetLayer: layer " + std::to_string(layer) + " of '" + name_ +
                   "' is outside 0..31; ignored");
        return;
    }
    layer_ = layer;
}

// Climbs from the object to its root, so one inactive ancestor is enough to make an active object
// read as inactive.
bool GameObject::ActiveInHierarchy() const
{
    for (const Transform* t = transform_; t; t = t->parent_)
        if (!t->gameObject_->activeSelf_)
            return false;
    return true;
}

void GameObject::SetActive(bool active)
{
    if (activeSelf_ == active)
        return;
    ++structureVersion_;  // the tree itself stays as it was
    if (active)
    {
        // The flag goes up before the test because ActiveInHierarchy reads it too. Under an
        // inactive parent only the flag changes, and no callbacks run.
        activeSelf_ = true;
        if (!pendingDestroy_ && ActiveInHierarchy())
            Lifecycle::ActivateTree(*this);
    }
    else
    {
        // Read before the flag drops, since afterwards the answer would always be false. If an
        // ancestor was already inactive, nothing here was running and there is nothing to
        // deactivate.
        const bool wasActive = ActiveInHierarchy();
        activeSelf_ = false;
        if (wasActive && !pendingDestroy_)
            Lifecycle::DeactivateTree(*this);
    }
}

Component* GameObject::AttachComponentDeferred(std::unique_ptr<Component> component)
{
    Component* raw = component.get();
    if (!raw)
        return nullptr;
    // On this refusal the component is destroyed with the parameter that owns it, so the caller
    // gets nullptr and nothing to free.
    if (typeid(*raw) == typeid(Transform))  // no type derives from it: cheaper than a cast
    {
        Log::Error("AddComponent: '" + name_ + "' already has a transform; a second one was not added");
        return nullptr;
    }
    raw->gameObject_ = this;
    raw->sequence_ = Lifecycle::NextSequence();
    components_.push_back(std::move(component));
    MarkStructureChanged();
    return raw;
}

void GameObject::ReserveComponents(size_t count)
{
    // The extra one is the transform: a count of 3 reserves room for 4.
    components_.reserve(1 + count);
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component)
{
    Component* raw = AttachComponentDeferred(std::move(component));
    // With the object being destroyed or Lifecycle suspended, the component stays attached but
    // gets no callbacks from here.
    if (!raw || pendingDestroy_ || Lifecycle::Suspended())
        return raw;
    // The id is taken while raw is surely alive. Either callback step below may destroy the
    // component, so liveness is asked by id and never read through raw.
    const ObjectId id = raw->Id();
    if (!Runtime::IsPlaying())
        ComponentCallbacks::Reset(*raw);  // the editor's "added" hook
    if (ObjectTable::Instance().Live(id))
        Lifecycle::Activate(*raw);
    // One that destroyed itself while being created reads as absent.
    return ObjectTable::Instance().Live(id) ? raw : nullptr;
}

void GameObject::RunDeferredCreation()
{
    Lifecycle::ActivateTree(*this);
}

void GameObject::ForEachInTree(bool includeInactive, const std::function<void(GameObject&)>& visit) const
{
    if (pendingDestroy_ || (!includeInactive && !ActiveInHierarchy()))
        return;
    // Pre-order over a snapshot of the ids, so a visit may change the tree.
    std::vector<ObjectId> order;
    // Children are pushed last to first so that the first is popped first: with children A and B,
    // A and everything under it come out before B.
    std::vector<const GameObject*> stack{this};
    while (!stack.empty())
    {
        const GameObject* o = stack.back();
        stack.pop_back();
        order.push_back(o->Id());
        const auto& children = o->transform_->children_;
        for (auto it = children.rbegin(); it != children.rend(); ++it)
        {
            // The child's own flag is enough, as its ancestors were checked on the way down. A
            // child left out takes its whole subtree with it.
            const GameObject* child = (*it)->gameObject_;
            if (!child->pendingDestroy_ && (includeInactive || child->activeSelf_))
                stack.push_back(child);
        }
    }
    // Each id is looked up again because an earlier visit may have destroyed the object. Objects
    // added by a visit are not in the list and are not visited.
    for (ObjectId id : order)
        if (auto* o = static_cast<GameObject*>(ObjectTable::Instance().Live(id)))
            visit(*o);
}

namespace
{
// A false from visit travels up through every level of the recursion and ends the walk; an object
// that is not live does not stop it.
bool WalkFrom(GameObject& object, bool includeInactive, bool (*visit)(void*, GameObject&), void* context)
{
    // An object destroyed outright is still walked through, as the snapshot would, but not visited.
    if (ObjectTable::Instance().Live(object.Id()) && !visit(context, object))
        return false;
    for (Transform* child : object.GetTransform().Children())
    {
        GameObject& o = child->GetGameObject();
        if (!o.IsPendingDestroy() && (includeInactive || o.ActiveSelf()) &&
            !WalkFrom(o, includeInactive, visit, context))
            return false;
    }
    return true;
}
}  // namespace

bool GameObject::WalkTree(bool includeInactive, WalkVisit visit, void* context) const
{
    // A walk with nothing to visit counts as finished, not as stopped.
    if (pendingDestroy_ || (!includeInactive && !ActiveInHierarchy()))
        return true;
    return WalkFrom(const_cast<GameObject&>(*this), includeInactive, visit, context);
}

void GameObject::ForEachLoadedObject(bool includeInactive, const std::function<void(GameObject&)>& visit)
{
    // Each scene's roots are read when its turn comes, so a visit that adds roots to a later scene has
    // them walked too.
    std::vector<Scene*> scenes = SceneManager::LoadedScenes();
    scenes.push_back(SceneManager::PersistentScene());
    for (Scene* scene : scenes)
        for (GameObject* root : scene->RootObjects())
            if (!root->hidden_)  // hidden roots hold template prototypes and dispatchers, not scene content
                root->ForEachInTree(includeInactive, visit);
}

// Collects the roots of every scene before any is walked. Inactive roots and those being destroyed
// are included; WalkTree filters them.
void GameObject::LoadedRoots(std::vector<GameObject*>& out)
{
    std::vector<Scene*> scenes = SceneManager::LoadedScenes();
    scenes.push_back(SceneManager::PersistentScene());
    for (Scene* scene : scenes)
        for (GameObject* root : scene->RootObjects())
            if (!root->hidden_)
                out.push_back(root);
}

namespace
{
// The answers Find gave since the structure version last moved: scripts and gameplay ask for the same
// few paths every frame, and each search walks every loaded object.
struct FindMemory
{
    static constexpr size_t kSize = 16;
    // Starts below structureVersion_, which begins at 1, so the first Find sets it.
    uint64_t version = 0;
    // A nullptr answer is remembered too, so a name that is not there costs one search per
    // version, not one per call.
    std::vector<std::pair<std::string, GameObject*>> answers;
    size_t next = 0;  // the answer replaced when it is full
};
// Has no lock: Find uses it on the main thread only.
FindMemory& Memory()
{
    static FindMemory memory;
    return memory;
}
}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath)
{
    if (nameOrPath.empty())
        return nullptr;
    if (!Runtime::IsMainThread())
        return Search(nameOrPath);
    FindMemory& memory = Memory();
    // Any structural change drops all answers at once, since a remembered pointer may no longer be
    // the first match or even exist.
    if (memory.version != structureVersion_)
    {
        memory.answers.clear();
        memory.next = 0;
        memory.version = structureVersion_;
    }
    for (const auto& [path, answer] : memory.answers)
        if (path == nameOrPath)
        {
            // Compares the remembered answer with a fresh search; a mismatch means something
            // changed without moving the version.
            HS_ASSERT(answer == Search(nameOrPath));
            return answer;
        }
    GameObject* answer = Search(nameOrPath);
    if (memory.answers.size() < FindMemory::kSize)
        memory.answers.emplace_back(std::string(nameOrPath), answer);
    else
    {
        // Slots are replaced in turn: the 17th path overwrites slot 0, and after slot 15 the index
        // wraps back to 0.
        memory.answers[memory.next] = {std::string(nameOrPath), answer};
        memory.next = (memory.next + 1) % FindMemory::kSize;
    }
    return answer;
}

// Needs a non-empty argument, because front() is read at once; Find turns empty ones away.
GameObject* GameObject::Search(std::string_view nameOrPath)
{
    const bool anchored = nameOrPath.front() == '/';
    if (anchored)
        nameOrPath.remove_prefix(1);
    // "/a/b/c" is anchored with first "a" and rest "b/c". Plain "a" has no slash, so rest is
    // empty; "a/" ends up the same way.
    const size_t slash = nameOrPath.find('/');
    const std::string_view first = nameOrPath.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
    auto matches = [&](GameObject& o) -> GameObject*
    {
        // Lengths first: most names differ there, and the byte compare is then skipped.
        if (o.name_.size() != first.size() || o.name_.compare(0, first.size(), first) != 0)
            return nullptr;
        if (rest.empty())
            return &o;
        // If the rest is not found below this object, the search goes on, as a later object of the
        // same name may have it.
        Transform* t = o.transform_->Find(rest);
        // The end of the path needs its own check: the caller has vetted only the object the path
        // starts from.
        if (t && t->GetGameObject().ActiveInHierarchy() && !t->GetGameObject().pendingDestroy_)
            return &t->GetGameObject();
        return nullptr;
    };
    // Scripts and gameplay call this every frame: stop at the first match, and an anchored path only
    // looks at the roots. The order is the one ForEachLoadedObject visits in.
    std::vector<Scene*> scenes = SceneManager::LoadedScenes();
    scenes.push_back(SceneManager::PersistentScene());
    std::vector<GameObject*> stack;
    for (Scene* scene : scenes)
        for (GameObject* root : scene->RootObjects())
        {
            if (root->hidden_ || root->pendingDestroy_ || !root->ActiveInHierarchy())
                continue;
            if (anchored)
            {
                if (GameObject* found = matches(*root))
                    return found;
                continue;
            }
            stack.assign(1, root);
            while (!stack.empty())
            {
                GameObject* o = stack.back();
                stack.pop_back();
                if (GameObject* found = matches(*o))
                    return found;
                const auto& children = o->transform_->children_;
                for (auto it = children.rbegin(); it != children.rend(); ++it)
                {
                    GameObject* child = (*it)->gameObject_;
                    if (!child->pendingDestroy_ && child->activeSelf_)
                        stack.push_back(child);
                }
            }
        }
    return nullptr;
}

void GameObject::KeepAcrossLoads(GameObject* object)
{
    if (!object || object->pendingDestroy_)
        return;
    Transform* root = object->transform_->Root();
    if (root != object->transform_)
        Log::Warning("KeepAcrossLoads: '" + object->name_ + "' is not a root object; its root '" +
                     root->GetGameObject().name_ + "' is kept instead");
    Scene* persistent = SceneManager::PersistentScene();
    // A repeated call ends here and leaves the root's place in the list alone.
    if (root->gameObject_->scene_ == persistent)
        return;
    // The root is unlinked while it still belongs to the old scene and linked only once it has the
    // new one, the same scene-then-link order as in Create.
    root->Unlink();
    root->MoveToScene(persistent);
    root->Link(nullptr, -1);
}

GameObject* GameObject::ParentObject() const
{
    // A root gives nullptr, which ends the upward loop in GetComponentInParent.
    return transform_->parent_ ? transform_->parent_->gameObject_ : nullptr;
}

void GameObject::DestroyNow()
{
    Lifecycle::DestroyObject(*this);
}

}  // namespace engine
