#include "engine/scene/ContentSceneSource.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <thread>

#include <sys/stat.h>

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

namespace
{
// What tells a file's version apart: which file it is (a save through a rename makes a new one), its size and
// the time it was last written.
struct FileStamp
{
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t written = 0;  // nanoseconds

    static std::optional<FileStamp> Of(const std::filesystem::path& file)
    {
        struct stat status = {};
        if (::stat(file.c_str(), &status) != 0)
            return std::nullopt;
        return FileStamp{status.st_dev, status.st_ino, status.st_size,
                         std::int64_t{status.st_mtim.tv_sec} * 1000000000 + status.st_mtim.tv_nsec};
    }
    bool operator==(const FileStamp&) const = default;
};
}  // namespace

// A scene file read ahead by its own thread; nothing of it is touched before the thread is joined.
struct ContentSceneSource::Prepared
{
    int buildIndex = -1;
    std::filesystem::path file;
    std::optional<FileStamp> stamp;  // taken before the read
    std::optional<FileBytes> bytes;
    std::optional<FlatJson> flat;  // views into bytes
    std::thread reader;

    // The file's bytes and flat reading, or nothing when either fails (Populate then goes the usual way).
    void Read()
    {
        stamp = FileStamp::Of(file);
        if (!stamp)
            return;
        bytes = JsonFile::ReadBytes(file);
        if (bytes)
            flat = FlatJson::TryParse(bytes->Text());
    }
};

ContentSceneSource::ContentSceneSource() = default;

ContentSceneSource::~ContentSceneSource()
{
    for (const auto& prepared : prepared_)
        if (prepared->reader.joinable())
            prepared->reader.join();
}

void ContentSceneSource::Prepare(int buildIndex)
{
    if (buildIndex < 0 || buildIndex >= SceneCount())
        return;
    for (const auto& prepared : prepared_)
        if (prepared->buildIndex == buildIndex)
            return;  // one read ahead serves the first of the loads queued for it
    auto prepared = std::make_unique<Prepared>();
    prepared->buildIndex = buildIndex;
    prepared->file = scenes_[static_cast<size_t>(buildIndex)].file;
    Prepared& target = *prepared;
    prepared->reader = std::thread([&target] { target.Read(); });
    prepared_.push_back(std::move(prepared));
}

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
    std::optional<FileBytes> bytes;
    std::optional<FlatJson> flat;
    const auto ahead = std::find_if(prepared_.begin(), prepared_.end(),
                                    [&](const auto& prepared) { return prepared->buildIndex == index; });
    if (ahead != prepared_.end())
    {
        std::unique_ptr<Prepared> prepared = std::move(*ahead);
        prepared_.erase(ahead);
        if (prepared->reader.joinable())
            prepared->reader.join();
        if (prepared->flat && prepared->file == entry.file && prepared->stamp == FileStamp::Of(entry.file))
        {
            bytes = std::move(prepared->bytes);
            flat = std::move(prepared->flat);
        }
    }
    if (!flat)
        bytes = JsonFile::ReadBytes(entry.file);
    if (!bytes)
    {
        Log::Error(entry.label + ": cannot read the file");
        lastErrors_ = 1;
        return false;
    }
    const std::string_view text = bytes->Text();
    // A well-formed file is read from its text without a document; the rest (repeated names, broken
    // text) go through the document, whose reader words the errors.
    if (!flat)
        flat = FlatJson::TryParse(text);
    if (flat)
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

bool ContentSceneSource::Readable(int buildIndex)
{
    if (buildIndex < 0 || buildIndex >= SceneCount())
    {
        Log::Error("No scene file for build index " + std::to_string(buildIndex));
        return false;
    }
    // The check reads the file as its load will, and the load takes that reading while the file stays the
    // same one.
    Prepare(buildIndex);
    const auto ahead = std::find_if(prepared_.begin(), prepared_.end(),
                                    [&](const auto& prepared) { return prepared->buildIndex == buildIndex; });
    Prepared& prepared = **ahead;
    if (prepared.reader.joinable())
        prepared.reader.join();
    if (prepared.flat)
        return true;
    // What the flat reader leaves (broken text, repeated names) goes to the general reader, which words the
    // error as a load would.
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
