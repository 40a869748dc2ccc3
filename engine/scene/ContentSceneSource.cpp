#include "engine/scene/ContentSceneSource.h"

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/AssetStore.h"
#include "engine/scene/FlatJson.h"
#include "engine/scene/JsonFile.h"
#include "engine/scene/ReflectedComponentCopier.h"
#include "engine/scene/SceneReader.h"
#include "engine/scene/SceneTypes.h"

namespace engine
{

bool ContentSceneSource::LoadBuildList()
{
    scenes_.clear();
    const std::string label = "build.json";
    std::optional<nlohmann::ordered_json> document = JsonFile::Read(AssetStore::FileOf("build"), label);
    if (!document)
        return false;
    if (!document->is_object() || !document->contains("scenes") || !(*document)["scenes"].is_array())
    {
        Log::Error(label + ": \"scenes\" must be an array of scene paths");
        return false;
    }
    for (const auto& item : (*document)["scenes"])
    {
        if (!item.is_string())
        {
            Log::Error(label + ": \"scenes\" must be an array of scene paths");
            continue;
        }
        const std::string path = item.get<std::string>();
        const size_t slash = path.rfind('/');
        scenes_.push_back({slash == std::string::npos ? path : path.substr(slash + 1),
                           AssetStore::FileOf(path), path + ".json"});
    }
    return true;
}

std::string ContentSceneSource::SceneName(int buildIndex) const
{
    if (buildIndex < 0 || buildIndex >= SceneCount())
        return "";
    return scenes_[buildIndex].name;
}

int ContentSceneSource::BuildIndexOf(std::string_view name) const
{
    for (size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].name == name)
            return static_cast<int>(i);
    return -1;
}

bool ContentSceneSource::Populate(Scene& scene)
{
    lastErrors_ = 0;
    int index = scene.BuildIndex();
    if (index < 0 || index >= SceneCount())
        index = BuildIndexOf(scene.Name());
    if (index < 0)
    {
        Log::Error("No scene file for scene '" + scene.Name() + "'");
        lastErrors_ = 1;
        return false;
    }
    const Entry& entry = scenes_[index];
    const std::optional<FileBytes> bytes = JsonFile::ReadBytes(entry.file);
    if (!bytes)
    {
        Log::Error(entry.label + ": cannot read the file");
        lastErrors_ = 1;
        return false;
    }
    const std::string_view text = bytes->Text();
    // A well-formed file is read from its text without a document; the rest (repeated names, broken
    // text) go through the document, whose reader words the errors.
    if (const std::optional<FlatJson> flat = FlatJson::TryParse(text))
    {
        lastErrors_ = SceneReader::Read(flat->Root(), entry.label, nullptr).errors;
        return true;
    }
    std::optional<nlohmann::ordered_json> document = JsonFile::Parse(text, entry.label);
    if (!document)
    {
        lastErrors_ = 1;
        return false;
    }
    lastErrors_ = SceneReader::Read(*document, entry.label, nullptr).errors;
    JsonFile::Release(*document);
    return true;
}

bool ContentSceneSource::Readable(int buildIndex) const
{
    if (buildIndex < 0 || buildIndex >= SceneCount())
    {
        Log::Error("No scene file for build index " + std::to_string(buildIndex));
        return false;
    }
    const Entry& entry = scenes_[static_cast<size_t>(buildIndex)];
    return JsonFile::Read(entry.file, entry.label).has_value();
}

ContentSceneSource& ContentSceneSource::Install(const std::filesystem::path& contentRoot)
{
    static ContentSceneSource source;
    RegisterSceneTypes();
    AssetStore::SetContentRoot(contentRoot);
    ReflectedComponentCopier::Install();
    source.LoadBuildList();
    SceneManager::SetSource(&source);
    return source;
}

}  // namespace engine
