/*
 * Keeps the list of loaded scenes and moves each one through filling, creation, unloading and
 * freeing. Immediate and queued background loads both end in Load, which makes the scene, has the
 * source fill it with callbacks suspended, runs the creations and then raises SceneLoaded. Unload
 * takes a scene off the list and destroys its roots, while the Scene itself waits in a second list
 * until FreeUnloaded at the end of the frame. All of it shares one file-level state without
 * locking, so calls have to stay on one thread.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <deque>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/ObjectTable.h"
#include "engine/core/Scene.h"

namespace engine
{

namespace
{
struct AsyncLoad
{
    std::shared_ptr<AsyncOperation> operation;
    int buildIndex;
    std::string name;
    LoadSceneMode mode;
};

// Only scenes in `scenes` can be listed or found by name. The persistent scene stays out of that
// list, so a Single load passes it by.
struct SceneState
{
    ISceneSource* source = nullptr;
    std::vector<std::unique_ptr<Scene>> scenes;    // loaded, in load order
    std::vector<std::unique_ptr<Scene>> unloaded;  // kept until the end of the frame: their objects are
    std::unique_ptr<Scene> persistent;
    Scene* active = nullptr;
    // A stack rather than one pointer, so a load made while another scene is being filled nests:
    // the last entry receives new objects.
    std::vector<Scene*> populating;
    std::deque<AsyncLoad> asyncLoads;
    int nextHandle = 0;
    Event<Scene*> loadedEvent;
    Event<Scene*> unloadedEvent;
};
SceneState state;

// Resolves a build index or a name against the source; false with a logged error when there is none.
bool Resolve(int& buildIndex, std::string& name, bool byName)
{
    if (!state.source)
    {
        Log::Error("SceneManager: no scene source is set; cannot load " +
                   (byName ? "scene '" + name + "'" : "build index " + std::to_string(buildIndex)));
        return false;
    }
    if (byName)
    {
        buildIndex = state.source->BuildIndexOf(name);
        if (buildIndex < 0)
        {
            Log::Error("SceneManager: there is no scene named '" + name + "'");
            return false;
        }
        return true;
    }
    if (buildIndex >= 0 && buildIndex < state.source->SceneCount())
        name = state.source->SceneName(buildIndex);
    if (buildIndex < 0 || buildIndex >= state.source->SceneCount() || name.empty())
    {
        Log::Error("SceneManager: there is no scene with build index " + std::to_string(buildIndex));
        return false;
    }
    return true;
}

template <class Call>
void Guard(const std::string& what, Call&& call)
{
    // Exceptions stop here, so a throwing source or listener cannot skip the steps that follow in
    // the caller, such as Resume and pop_back in Load.
    try
    {
        call();
    }
    catch (const std::exception& e)
    {
        Log::Error("SceneManager: " + what + " threw: " + e.what());
    }
    catch (...)
    {
        Log::Error("SceneManager: " + what + " threw");
    }
}

void DestroyRoots(Scene& scene)
{
    // RootObjects gives a copy, so the loop holds even if destroying a root edits the scene's own
    // list. Roots already pending are passed over, which lets FreeUnloaded and Reset run this
    // again on the same scene.
    for (GameObject* root : scene.RootObjects())
        if (root && !root->IsPendingDestroy())
            Object::Destroy(root);
}
}  // namespace

// The pointer is borrowed. Queued loads fill from the source set when their turn comes, so it must
// stay alive until then.
void SceneManager::SetSource(ISceneSource* source)
{
    state.source = source;
}

Scene* SceneManager::LoadScene(int buildIndex, LoadSceneMode mode)
{
    std::string name;
    if (!Resolve(buildIndex, name, false))
        return nullptr;
    return Load(buildIndex, name, mode);
}

Scene* SceneManager::LoadScene(std::string_view name, LoadSceneMode mode)
{
    int buildIndex = -1;
    std::string text(name);
    if (!Resolve(buildIndex, text, true))
        return nullptr;
    return Load(buildIndex, text, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode)
{
    std::string name;
    if (!Resolve(buildIndex, name, false))
        return nullptr;
    auto operation = std::make_shared<AsyncOperation>();
    state.asyncLoads.push_back({operation, buildIndex, name, mode});
    state.source->Prepare(buildIndex);
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode)
{
    int buildIndex = -1;
    std::string text(name);
    if (!Resolve(buildIndex, text, true))
        return nullptr;
    auto operation = std::make_shared<AsyncOperation>();
    state.asyncLoads.push_back({operation, buildIndex, text, mode});
    state.source->Prepare(buildIndex);
    return operation;
}

Scene* SceneManager::Load(int buildIndex, const std::string& name, LoadSceneMode mode)
{
    if (mode == LoadSceneMode::Single)
    {
        std::vector<Scene*> loaded = LoadedScenes();
        for (Scene* scene : loaded)
            Unload(*scene);
    }
    auto owned = std::make_unique<Scene>();
    Scene* scene = owned.get();
    scene->name_ = name;
    scene->buildIndex_ = buildIndex;
    scene->handle_ = ++state.nextHandle;
    state.scenes.push_back(std::move(owned));
    if (mode == LoadSceneMode::Single || !state.active)
        state.active = scene;

    // Filling runs no callback: creation of the whole scene follows in file order.
    bool filled = false;
    state.populating.push_back(scene);
    Lifecycle::Suspend();
    Guard("filling scene '" + name + "'", [&] { filled = state.source->Populate(*scene); });
    Lifecycle::Resume();
    state.populating.pop_back();
    // A fill that returned false or threw takes the normal unload path, which destroys whatever
    // objects it had made. A Single load has already unloaded the previous scenes by then, and
    // they do not come back.
    if (!filled)
    {
        Log::Error("SceneManager: scene '" + name + "' could not be loaded");
        Unload(*scene);
        return nullptr;
    }
    scene->loaded_ = true;
    GameObject::MarkStructureChanged();
    // Ids are taken first because a creation callback may destroy roots or change the list; each
    // one is looked up again just before its turn and skipped if it is no longer live.
    std::vector<ObjectId> roots;
    for (GameObject* root : scene->roots_)
        roots.push_back(root->Id());
    for (ObjectId id : roots)
        if (auto* root = static_cast<GameObject*>(ObjectTable::Instance().Live(id)))
            Lifecycle::ActivateTree(*root);
    if (!scene->loaded_)
        return nullptr;  // a creation callback unloaded it again
    Guard("a SceneLoaded listener", [&] { state.loadedEvent.Invoke(scene); });
    return scene;
}

void SceneManager::Unload(Scene& scene)
{
    // A scene that is not in the list is left alone, so a second unload does nothing, for example
    // when a listener already unloaded it during a Single load's loop.
    auto it = std::find_if(state.scenes.begin(), state.scenes.end(),
                           [&](const auto& s) { return s.get() == &scene; });
    if (it == state.scenes.end())
        return;
    std::unique_ptr<Scene> owned = std::move(*it);
    state.scenes.erase(it);
    scene.loaded_ = false;
    GameObject::MarkStructureChanged();
    if (state.active == &scene)
        state.active = state.scenes.empty() ? nullptr : state.scenes.front().get();
    // Ownership moves to `unloaded` before the roots are destroyed, because objects still point at
    // their scene and the listeners below receive this pointer.
    state.unloaded.push_back(std::move(owned));
    DestroyRoots(scene);
    Guard("a SceneUnloaded listener", [&] { state.unloadedEvent.Invoke(&scene); });
}

void SceneManager::UnloadScene(Scene* scene)
{
    if (!scene || scene == state.persistent.get() || !scene->loaded_)
    {
        Log::Error("SceneManager: UnloadScene needs a loaded scene; '" + (scene ? scene->name_ : "null") +
                   "' is not one");
        return;
    }
    Unload(*scene);
}

Scene* SceneManager::CreateScene(std::string name)
{
    if (GetSceneByName(name))
    {
        Log::Error("SceneManager: a scene named '" + name + "' is already loaded; no scene was created");
        return nullptr;
    }
    auto owned = std::make_unique<Scene>();
    Scene* scene = owned.get();
    scene->name_ = std::move(name);
    scene->handle_ = ++state.nextHandle;
    scene->loaded_ = true;
    GameObject::MarkStructureChanged();
    state.scenes.push_back(std::move(owned));
    if (!state.active)
        state.active = scene;
    return scene;
}

Scene* SceneManager::ActiveScene()
{
    return state.active;
}

void SceneManager::SetActiveScene(Scene* scene)
{
    if (!scene || !scene->loaded_ || scene == state.persistent.get())
    {
        Log::Error("SceneManager: SetActiveScene needs a loaded scene");
        return;
    }
    state.active = scene;
}

std::vector<Scene*> SceneManager::LoadedScenes()
{
    std::vector<Scene*> scenes;
    for (const auto& s : state.scenes)
        if (s->loaded_)
            scenes.push_back(s.get());
    return scenes;
}

// With the same scene loaded twice additively, the first in load order wins. A scene still being
// filled is not found, as Load sets loaded_ after filling.
Scene* SceneManager::GetSceneByName(std::string_view name)
{
    for (const auto& s : state.scenes)
        if (s->loaded_ && s->name_ == name)
            return s.get();
    return nullptr;
}

Scene* SceneManager::PersistentScene()
{
    if (!state.persistent)
    {
        state.persistent = std::make_unique<Scene>();
        state.persistent->name_ = "KeptAcrossLoads";
        state.persistent->handle_ = ++state.nextHandle;
        state.persistent->loaded_ = true;
    }
    return state.persistent.get();
}

Scene* SceneManager::SceneForNewObjects()
{
    if (!state.populating.empty())
        return state.populating.back();
    // There is no active scene only while the list is empty, so the name cannot clash and
    // CreateScene makes this one active.
    if (!state.active)
        CreateScene("Untitled");
    return state.active;
}

Event<Scene*>& SceneManager::SceneLoaded()
{
    return state.loadedEvent;
}

Event<Scene*>& SceneManager::SceneUnloaded()
{
    return state.unloadedEvent;
}

// Only the front load advances. Its first three calls give progress 0.3, 0.6 and 0.9, and the
// fourth or a later one loads the scene if activation is allowed; while it is held, the loads
// behind it wait too.
void SceneManager::AdvanceAsyncLoads()
{
    if (state.asyncLoads.empty())
        return;
    AsyncOperation& operation = *state.asyncLoads.front().operation;
    ++operation.framesLoading_;
    if (operation.framesLoading_ <= 3)
    {
        operation.progress_ = operation.framesLoading_ == 3 ? 0.9f : 0.3f * operation.framesLoading_;
        return;
    }
    if (!operation.allowActivation_)
        return;  // held at 0.9
    // Taken off the queue before Load, whose callbacks may queue more loads; the local entry keeps
    // the operation alive.
    AsyncLoad load = std::move(state.asyncLoads.front());
    state.asyncLoads.pop_front();
    Load(load.buildIndex, load.name, load.mode);
    load.operation->progress_ = 1.0f;
    load.operation->done_ = true;
    if (load.operation->completed)
        Guard("a scene load's completion", [&] { load.operation->completed(*load.operation); });
}

// The order matters: objects still point at their Scene, so their memory goes before the scenes
// are deleted.
void SceneManager::FreeUnloaded()
{
    if (state.unloaded.empty())
        return;
    for (const auto& scene : state.unloaded)
        DestroyRoots(*scene);  // anything moved into it after the unload
    Lifecycle::FreePending();
    state.unloaded.clear();
}

void SceneManager::Reset()
{
    std::vector<Scene*> all;
    for (const auto& s : state.scenes)
        all.push_back(s.get());
    if (state.persistent)
        all.push_back(state.persistent.get());
    for (const auto& s : state.unloaded)
        all.push_back(s.get());
    for (Scene* scene : all)
        DestroyRoots(*scene);
    Lifecycle::FreePending();
    // The fresh state also drops the source, the listeners, queued loads and the handle count, so
    // the next scene gets handle 1.
    state = SceneState{};
}

}  // namespace engine
