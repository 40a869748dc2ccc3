// SceneManager: loads scenes by build index or name, singly or additively, at once or in the background.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"

namespace engine
{

class Scene;

enum class LoadSceneMode
{
    Single,  // unloads every loaded scene first (kept-alive objects stay)
    Additive,
};

// Fills a new scene with its objects; the scene files of engine/scene implement it. Creation callbacks
// must be deferred (AttachComponentDeferred) so the manager can run all creations before any start.
class ISceneSource
{
public:
    virtual ~ISceneSource() = default;
    virtual int SceneCount() const = 0;                         // entries of the build list
    virtual std::string SceneName(int buildIndex) const = 0;    // "" when out of range
    virtual int BuildIndexOf(std::string_view name) const = 0;  // -1 when unknown
    virtual bool Populate(Scene& scene) = 0;                    // false with a logged error on failure
    // A load of the scene was queued: the source may start reading its file off the main thread, as long
    // as Populate gives what it would have given anyway.
    virtual void Prepare(int /*buildIndex*/) {}
};

class SceneManager
{
public:
    static void SetSource(ISceneSource* source);

    // Single: every loaded scene is unloaded first (its objects destroyed; kept-alive objects stay). The
    // new scene's objects then run their creation in file order; they start in the next update or step.
    // An unknown scene, or no source, logs an error and gives nullptr.
    static Scene* LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static Scene* LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // nullptr (with a logged error) when no such scene exists: no operation could be started.
    // Progress rises over three frames to 0.9; from the next frame on, once activation is allowed, the
    // scene loads as LoadScene does, Progress becomes 1, IsDone true and `completed` is called. Queued
    // loads run one after another.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static void UnloadScene(Scene* scene);

    // A scene built in code (tests, tools); becomes active if none is.
    static Scene* CreateScene(std::string name);
    static Scene* ActiveScene();
    static void SetActiveScene(Scene* scene);
    static std::vector<Scene*> LoadedScenes();
    static Scene* GetSceneByName(std::string_view name);
    // The scene that holds objects kept across loads.
    static Scene* PersistentScene();

    // Where GameObject::Create puts a root object: the scene being filled by a load, else the active
    // scene (an "Untitled" scene is made when none is loaded).
    static Scene* SceneForNewObjects();

    // Raised after a scene's objects ran their creation (before any of them starts), and after an unload.
    static Event<Scene*>& SceneLoaded();
    static Event<Scene*>& SceneUnloaded();

private:
    friend class Runtime;
    static Scene* Load(int buildIndex, const std::string& name, LoadSceneMode mode);
    static void Unload(Scene& scene);
    static void AdvanceAsyncLoads();  // once per frame, after the main-thread queue
    static void FreeUnloaded();       // end of the frame, after the objects' memory
    static void Reset();              // Shutdown: every scene destroyed, source and listeners dropped
};

}  // namespace engine
