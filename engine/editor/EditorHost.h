// EditorHost: a scene opened in edit mode for level tools: find objects, add components, run commands, save.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/ContentSceneSource.h"

namespace engine
{

class CommandInfo;
class Component;
class GameObject;
class Scene;
class TypeInfo;

// Edit mode (Runtime::IsPlaying() is false): loading runs creation and enable only for components that ask
// for edit-mode execution, start and per-frame callbacks never run, destroy is immediate.
class EditorHost
{
public:
    struct Command
    {
        std::string objectPath;
        std::string componentType;  // full name
        std::string name;
        Component* component;
        const CommandInfo* info;
    };

    EditorHost();
    ~EditorHost();  // the scene stays loaded; the scene manager forgets this host's scene list
    EditorHost(const EditorHost&) = delete;
    EditorHost& operator=(const EditorHost&) = delete;

    // Loads a scene file; contentRoot (for templates and assets) defaults to the nearest folder above the
    // file that holds build.json, else the file's folder. False with a logged error when it cannot be read.
    bool Open(const std::filesystem::path& sceneFile, const std::filesystem::path& contentRoot = {});
    Scene* GetScene() const { return scene_; }
    const std::filesystem::path& SceneFile() const { return file_; }
    int LoadErrors() const { return loadErrors_; }

    // By the path files use ("Level/Road", "Props/Rock[2]").
    GameObject* Find(std::string_view path) const;
    std::string PathOf(const GameObject& object) const;
    // As a tool adds one: the components it requires first (when missing), then the "added" hook and the
    // edit-mode lifecycle; nullptr (logged) for a type that cannot be added.
    Component* AddComponent(GameObject& object, const TypeInfo& type);
    template <class T>
    T* AddComponent(GameObject& object);

    // Every command offered by a component of the scene, in object order.
    std::vector<Command> Commands() const;
    // Runs a command ("Generate Mesh", or "levels::Type/Generate Mesh" to pick the component) on a
    // component of the object; false with the reason in `error`. A command's exception is caught.
    bool RunCommand(std::string_view objectPath, std::string_view command, std::string& error);
    // The same with an argument for a command that takes one: the object at `argumentPath`, or its component
    // of the parameter's type. An empty path gives the command no argument (nullptr).
    bool RunCommand(std::string_view objectPath, std::string_view command, std::string_view argumentPath,
                    std::string& error);
    // Runs a command a data asset offers ("Validate") on the asset at a content path
    // ("resources/RemoteConfigDefaults") under contentRoot, without a scene; false with the reason in
    // `error`. It makes contentRoot the asset store's root, so it is not mixed with an open scene.
    bool RunAssetCommand(const std::filesystem::path& contentRoot, std::string_view assetPath,
                         std::string_view command, std::string& error);

    std::string SceneText() const;  // what Save writes
    // The scene file and every loaded data asset that changed; false when a file could not be written.
    bool Save();
    // Only the loaded data assets that changed (after an asset command); how many were written.
    static int SaveAssets();

    static bool IsPlaying();

private:
    ContentSceneSource source_;
    Scene* scene_ = nullptr;
    std::filesystem::path file_;
    std::string label_;
    int loadErrors_ = 0;
};

}  // namespace engine

#include "engine/reflect/TypeRegistry.h"

template <class T>
T* engine::EditorHost::AddComponent(GameObject& object)
{
    const TypeInfo& type = TypeRegistry::Register<T>();
    return dynamic_cast<T*>(AddComponent(object, type));
}
