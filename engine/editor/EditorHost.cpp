/*
 * Drives one scene outside play mode. Open points the process-wide asset store and scene manager
 * at the content, then loads the scene; lookups, commands and saving all work from that scene's
 * root objects. Object paths are computed anew on every request, so they follow renames and
 * reordering but cost a walk over the scene each time. Commands are found through the type
 * registry, and their failures come back as text instead of exceptions.
 */
#include "engine/editor/EditorHost.h"

#include <exception>
#include <system_error>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/AssetStore.h"
#include "engine/scene/JsonFile.h"
#include "engine/scene/ObjectPaths.h"
#include "engine/scene/ReflectedComponentCopier.h"
#include "engine/scene/SceneTypes.h"
#include "engine/scene/SceneWriter.h"

namespace engine
{

namespace
{
// Walks upward from the scene's folder. For /game/levels/one/A.json it tests /game/levels/one,
// /game/levels, /game and then /, and falls back to /game/levels/one when none holds build.json.
std::filesystem::path FindContentRoot(const std::filesystem::path& sceneFile)
{
    // The overloads taking an error code keep an unreadable folder from throwing; it just counts
    // as having no build.json.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(sceneFile, error);
    for (std::filesystem::path dir = absolute.parent_path(); !dir.empty(); dir = dir.parent_path())
    {
        if (std::filesystem::is_regular_file(dir / "build.json", error))
            return dir;
        // The parent of a filesystem root is the root itself, so the path never becomes empty and
        // the loop needs this exit.
        if (dir == dir.parent_path())
            break;
    }
    return absolute.parent_path();
}

// A null scene gives an empty list, so lookups and SceneText work before anything is opened.
std::vector<GameObject*> SavedRoots(Scene* scene)
{
    return scene ? scene->RootObjects() : std::vector<GameObject*>{};
}
}  // namespace

EditorHost::EditorHost()
{
    Runtime::SetPlaying(false);
    RegisterSceneTypes();
    ReflectedComponentCopier::Install();
}

// The scene manager holds a pointer to source_, a member of this host, so it must be cleared
// before the member is destroyed.
EditorHost::~EditorHost()
{
    SceneManager::SetSource(nullptr);
}

bool EditorHost::IsPlaying()
{
    return Runtime::IsPlaying();
}

bool EditorHost::Open(const std::filesystem::path& sceneFile, const std::filesystem::path& contentRoot)
{
    // The playing flag is shared by the whole process and may have changed since the constructor
    // cleared it.
    Runtime::SetPlaying(false);
    std::error_code error;
    // This check comes before any state changes, so a wrong path leaves the previously opened
    // scene in place.
    if (!std::filesystem::is_regular_file(sceneFile, error))
    {
        Log::Error("No scene file " + sceneFile.string());
        return false;
    }
    const std::filesystem::path root = contentRoot.empty() ? FindContentRoot(sceneFile) : contentRoot;
    // The root must be set before the load below, because templates and assets are looked up under
    // it.
    AssetStore::SetContentRoot(root);
    file_ = sceneFile;
    const std::filesystem::path relative = std::filesystem::relative(
        std::filesystem::absolute(sceneFile, error), std::filesystem::absolute(root, error), error);
    // With root /game, the scene /game/levels/A.json is labelled "levels/A.json". A scene outside
    // the root would start with "..", and one on another drive has no relative path at all; both
    // keep the path as given.
    label_ = !error && !relative.empty() && *relative.begin() != ".." ? relative.generic_string()
                                                                      : sceneFile.string();
    // The list holds just this scene, which is why index 0 is loaded below.
    source_.SetScenes({{sceneFile.stem().string(), sceneFile, label_}});
    SceneManager::SetSource(&source_);
    scene_ = SceneManager::LoadScene(0, LoadSceneMode::Single);
    loadErrors_ = source_.LastErrorCount();
    return scene_ != nullptr;
}

// An object that is not saved, such as a hidden one, has no entry and yields an empty string. The
// root of a scene has a non-empty path unless its name is empty.
std::string EditorHost::PathOf(const GameObject& object) const
{
    std::unordered_map<const GameObject*, std::string> paths;
    std::vector<GameObject*> order;
    ObjectPaths::Collect(SavedRoots(scene_), paths, order);
    auto it = paths.find(&object);
    return it == paths.end() ? std::string() : it->second;
}

GameObject* EditorHost::Find(std::string_view path) const
{
    std::unordered_map<const GameObject*, std::string> paths;
    std::vector<GameObject*> order;
    ObjectPaths::Collect(SavedRoots(scene_), paths, order);
    for (GameObject* object : order)
        if (paths[object] == path)
            return object;
    return nullptr;
}

// Checks the type before adding anything, so a refused type leaves the object without stray
// required components.
Component* EditorHost::AddComponent(GameObject& object, const TypeInfo& type)
{
    if (!type.IsComponent() || !type.CanCreate())
    {
        Log::Error("Cannot add " + type.FullName() + " to '" + object.Name() +
                   "': not a component that can be created");
        return nullptr;
    }
    for (std::type_index required : type.RequiredComponents())
    {
        const TypeInfo* requiredType = TypeRegistry::Find(required);
        // A requirement that is not registered cannot be created here, so it is passed over.
        if (!requiredType)
            continue;
        bool present = false;
        // A component of a derived type also meets the requirement, so no second one is added
        // beside it.
        for (const auto& c : object.Components())
            if (const TypeInfo* t = TypeRegistry::Of(*c); t && t->IsAssignableTo(*requiredType))
                present = true;
        // The recursive call brings in the requirements of the required type as well.
        if (!present)
            AddComponent(object, *requiredType);
    }
    return object.AttachComponent(type.Create<Component>());
}

// The entries hold plain pointers to components, so the list is only good until one of them is
// destroyed.
std::vector<EditorHost::Command> EditorHost::Commands() const
{
    std::vector<Command> out;
    std::unordered_map<const GameObject*, std::string> paths;
    std::vector<GameObject*> order;
    ObjectPaths::Collect(SavedRoots(scene_), paths, order);
    for (GameObject* object : order)
        for (const auto& c : object->Components())
            if (const TypeInfo* type = TypeRegistry::Of(*c))
                for (const CommandInfo* command : type->Commands())
                    out.push_back({paths[object], type->FullName(), command->Name(), c.get(), command});
    return out;
}

bool EditorHost::RunCommand(std::string_view objectPath, std::string_view command, std::string& error)
{
    return RunCommand(objectPath, command, {}, error);
}

bool EditorHost::RunCommand(std::string_view objectPath, std::string_view command,
                            std::string_view argumentPath, std::string& error)
{
    GameObject* object = Find(objectPath);
    if (!object)
    {
        error = "no object \"" + std::string(objectPath) + "\" in " + label_;
        return false;
    }
    std::string name(command);
    std::string typeName;
    // Reads typeName by reference: while it is empty a component of any type may answer, and once
    // set it must equal the full or the short type name.
    auto offers = [&](const Component& c, const std::string& commandName)
    {
        const TypeInfo* type = TypeRegistry::Of(c);
        return type && (typeName.empty() || type->FullName() == typeName || type->Name() == typeName)
                   ? type->FindCommand(commandName)
                   : nullptr;
    };
    std::vector<std::pair<Component*, const CommandInfo*>> matches;
    auto collect = [&]()
    {
        matches.clear();
        for (const auto& c : object->Components())
            if (const CommandInfo* info = offers(*c, name))
                matches.emplace_back(c.get(), info);
    };
    collect();
    // The whole text is tried first, so a command whose own name contains a slash is still found.
    // Otherwise "levels::Road/Generate Mesh" splits at the first slash into type "levels::Road"
    // and command "Generate Mesh".
    if (matches.empty() && name.find('/') != std::string::npos)
    {
        // The type has to be cut out before name is overwritten on the next line.
        typeName = name.substr(0, name.find('/'));
        name = name.substr(name.find('/') + 1);
        collect();
    }
    if (matches.empty())
    {
        // Quotes the text the caller passed, since name may have lost its type prefix by now.
        error = "no command \"" + std::string(command) + "\" on \"" + std::string(objectPath) + "\"";
        std::string available;
        for (const auto& c : object->Components())
            if (const TypeInfo* type = TypeRegistry::Of(*c))
                for (const CommandInfo* info : type->Commands())
                    available += (available.empty() ? "" : ", ") + ("\"" + info->Name() + "\"");
        error += available.empty() ? " (it offers none)" : " (it offers " + available + ")";
        return false;
    }
    // With several candidates nothing is run, rather than letting component order decide.
    if (matches.size() > 1)
    {
        error = "command \"" + name + "\" is offered by several components of \"" + std::string(objectPath) +
                "\"; name one as \"Type/" + name + "\"";
        return false;
    }
    auto [component, info] = matches.front();
    Object* argument = nullptr;
    if (!argumentPath.empty())
    {
        if (!info->HasParameter())
        {
            error =
                "command \"" + name + "\" takes no argument (given \"" + std::string(argumentPath) + "\")";
            return false;
        }
        GameObject* argumentObject = Find(argumentPath);
        if (!argumentObject)
        {
            error = "no object \"" + std::string(argumentPath) + "\" in " + label_ +
                    " for the argument of \"" + name + "\"";
            return false;
        }
        argument = info->FindArgument(*argumentObject);
        if (!argument)
        {
            // The parameter's type may not be registered, in which case the message falls back to
            // general wording.
            const TypeInfo* parameter = TypeRegistry::Find(info->ParameterType());
            error = "\"" + std::string(argumentPath) + "\" has no " +
                    (parameter ? parameter->FullName() : std::string("component of the needed type")) +
                    " for the argument of \"" + name + "\"";
            return false;
        }
    }
    // Catching here keeps a failing command from ending the tool. Nothing is rolled back: changes
    // made before the exception stay in the scene.
    try
    {
        info->Run(*component, argument);
    }
    catch (const std::exception& e)
    {
        error = "command \"" + name + "\" failed: " + e.what();
        return false;
    }
    catch (...)
    {
        error = "command \"" + name + "\" failed";
        return false;
    }
    return true;
}

bool EditorHost::RunAssetCommand(const std::filesystem::path& contentRoot, std::string_view assetPath,
                                 std::string_view command, std::string& error)
{
    Runtime::SetPlaying(false);
    AssetStore::SetContentRoot(contentRoot);
    // Asking for a DataAsset first means other kinds of asset are not loaded; they end in the same
    // error as a missing path. The shared pointer keeps the asset alive while the command runs.
    const std::shared_ptr<Asset> asset =
        AssetStore::Exists(assetPath, typeid(DataAsset)) ? AssetStore::Load(assetPath) : nullptr;
    const TypeInfo* type = asset ? TypeRegistry::Of(*asset) : nullptr;
    if (!type)
    {
        error = "no data asset \"" + std::string(assetPath) + "\" in " + contentRoot.string();
        return false;
    }
    // A single asset is addressed, so there is no "Type/" prefix to split off here.
    const CommandInfo* info = type->FindCommand(command);
    if (!info)
    {
        std::string available;
        for (const CommandInfo* offered : type->Commands())
            available += (available.empty() ? "" : ", ") + ("\"" + offered->Name() + "\"");
        error = "no command \"" + std::string(command) + "\" on " + type->FullName() + " \"" +
                std::string(assetPath) + "\"" +
                (available.empty() ? " (it offers none)" : " (it offers " + available + ")");
        return false;
    }
    try
    {
        // The result stays in memory until SaveAssets is called.
        info->Run(*asset);
    }
    catch (const std::exception& e)
    {
        error = "command \"" + std::string(command) + "\" failed: " + e.what();
        return false;
    }
    catch (...)
    {
        error = "command \"" + std::string(command) + "\" failed";
        return false;
    }
    return true;
}

int EditorHost::SaveAssets()
{
    return AssetStore::SaveChanged();
}

std::string EditorHost::SceneText() const
{
    return SceneWriter::Write(SavedRoots(scene_), label_);
}

bool EditorHost::Save()
{
    // Without a scene, changed assets are not written either; SaveAssets covers that case.
    if (!scene_)
        return false;
    bool ok = JsonFile::WriteText(file_, SceneText());
    if (ok)
        Log::Info("Saved " + label_);
    AssetStore::SaveChanged();
    return ok;
}

}  // namespace engine
