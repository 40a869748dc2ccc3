/*
 * Loads JSON content files by path and shares one cached instance of each, either a data asset
 * filled from its fields or a template whose prototype object is built under a hidden holder. Load
 * looks in the cache, then reads the file and hands it to LoadRead, which lists the asset before
 * its contents are read so that circular references meet the same instance. Exists and LoadIf test
 * the type first, without creating anything of the wrong kind. Serialize and the save methods
 * write data assets back in the shape the loader reads, and Clear empties the store.
 */
#include "engine/scene/AssetStore.h"

#include <algorithm>
#include <set>
#include <system_error>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/FlatJson.h"
#include "engine/scene/JsonFile.h"
#include "engine/scene/JsonWriter.h"
#include "engine/scene/ReadContext.h"
#include "engine/scene/SceneReader.h"
#include "engine/scene/ValueCodec.h"
#include "engine/scene/WriteContext.h"

namespace engine
{

namespace
{
using Json = nlohmann::ordered_json;

// Cache and loading are keyed by Normalized paths. The cache holds shared ownership, so an asset
// stays alive until Clear even when nobody else uses it.
struct StoreState
{
    std::filesystem::path root = "content";
    std::unordered_map<std::string, std::shared_ptr<Asset>> cache;
    std::set<std::string, std::less<>> loading;  // templates being built, to stop a template including itself
    Ref<GameObject> holder;
};

// Built on the first call, so code that runs during static initialisation can already use the
// store.
StoreState& State()
{
    static StoreState state;
    return state;
}

std::string Normalized(std::string_view path)
{
    std::string p(path);
    std::replace(p.begin(), p.end(), '\\', '/');
    while (!p.empty() && p.front() == '/')
        p.erase(p.begin());
    if (p.size() > 5 && p.ends_with(".json"))
        p.resize(p.size() - 5);
    return p;
}

std::string StemOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Data assets hold no scene objects: a reference to one is saved as null with a warning.
class AssetWriteContext : public WriteContext
{
public:
    using WriteContext::WriteContext;
    std::optional<std::string> PathOf(const GameObject&) const override { return std::nullopt; }
};

// Parent of the prototypes, made on first need. It is switched off before anything is placed under
// it, and kept across loads because the cached templates outlast a scene.
GameObject& Holder()
{
    StoreState& state = State();
    if (!state.holder)
    {
        GameObject* holder = GameObject::Create("Templates");
        holder->SetActive(false);
        holder->SetHidden(true);
        GameObject::KeepAcrossLoads(holder);
        state.holder = holder;
    }
    return *state.holder;
}

// The same questions asked of a document or of flat nodes.
std::string_view TextOf(const Json& j)
{
    // Throws if the value is not a string, so callers check is_string first. The view is valid
    // only as long as the document.
    return j.get_ref<const std::string&>();
}
std::string_view TextOf(const FlatJson::Value& j)
{
    return j.Text();
}

// Serves both the flat nodes and the parsed document. A missing or unknown type gives nullptr
// before anything is cached; wrong members or fields are reported, but the asset is still
// returned.
template <class J>
std::shared_ptr<Asset> LoadDataAsset(const std::string& path, const J& document)
{
    const std::string label = path + ".json";
    ReadContext context(label, nullptr);
    if (!document.contains("type") || !document["type"].is_string())
    {
        context.Error("a data asset needs a \"type\" name");
        return nullptr;
    }
    const std::string typeName(TextOf(document["type"]));
    const TypeInfo* type = TypeRegistry::FindByName(typeName);
    if (!type || !type->IsDataAsset() || !type->CanCreate())
    {
        context.Error("unknown data asset type \"" + typeName + "\"");
        return nullptr;
    }
    std::shared_ptr<DataAsset> asset = type->CreateShared<DataAsset>();
    if (!asset)
        return nullptr;
    // Listed before its fields are read, so that assets referring to each other get the same instance.
    State().cache[path] = asset;
    for (const auto& [key, value] : document.items())
        if (key != "type" && key != "fields")
            context.Error("unknown member \"" + std::string(key) + "\"");
    // Optional: without it the asset keeps the values it was created with.
    if (document.contains("fields"))
    {
        context.SetComponent(type->FullName());
        context.SetOwner(type->FullName());
        if (!document["fields"].is_object())
            context.Error("\"fields\" must be an object");
        else
            ValueCodec::ReadFields(*type, document["fields"], type->FromAsset(asset.get()), context);
    }
    return asset;
}
}  // namespace

// Cache keys are relative to the root, so entries of the old root must go first, or the same path
// would return the old root's asset.
void AssetStore::SetContentRoot(std::filesystem::path root)
{
    Clear();
    State().root = std::move(root);
}

const std::filesystem::path& AssetStore::ContentRoot()
{
    return State().root;
}

// Appends the extension and does not replace one, so a dot in a name survives: "ui/panel.v2" with
// ".json" gives "ui/panel.v2.json". Normalized strips leading slashes, which would otherwise make
// the path absolute and drop the root.
std::filesystem::path AssetStore::FileOf(std::string_view path, std::string_view extension)
{
    std::string file = Normalized(path);
    file += extension;
    return State().root / file;
}

// A missing file gives nullptr silently, an unreadable one also logs an error. Failures are not
// cached, so the next call tries the disk again.
std::shared_ptr<Asset> AssetStore::Load(std::string_view rawPath)
{
    StoreState& state = State();
    const std::string path = Normalized(rawPath);
    if (auto it = state.cache.find(path); it != state.cache.end())
        return it->second;
    const std::filesystem::path file = FileOf(path);
    std::error_code error;
    // An empty path would otherwise name a file called just ".json" in the root.
    if (path.empty() || !std::filesystem::is_regular_file(file, error))
        return nullptr;
    std::optional<FileBytes> bytes = JsonFile::ReadBytes(file);
    if (!bytes)
    {
        Log::Error(path + ".json: cannot read the file");
        return nullptr;
    }
    return LoadRead(path, *bytes);
}

// Expects a Normalized path, as it becomes the cache key. For a flat template the bytes are moved
// into the asset, so the caller must not use them afterwards.
std::shared_ptr<Asset> AssetStore::LoadRead(const std::string& path, FileBytes& bytes)
{
    StoreState& state = State();
    const std::string label = path + ".json";
    // Templates and data assets are read from the flat nodes when the flat reader takes the text; the texts
    // it hands back (whose errors the document's reader words), and files that are neither, go through a
    // document.
    std::optional<FlatJson> flat = FlatJson::TryParse(bytes.Text());
    const bool flatTemplate = flat && flat->Root().is_object() && flat->Root().contains("objects");
    const bool flatAsset = flat && !flatTemplate && flat->Root().is_object() && flat->Root().contains("type");
    std::optional<Json> document;
    if (!flatTemplate && !flatAsset)
    {
        document = JsonFile::Parse(bytes.Text(), label);
        if (!document)
            return nullptr;
        if (!document->is_object() || (!document->contains("objects") && !document->contains("type")))
        {
            Log::Error(label + ": neither a data asset (\"type\") nor a template (\"objects\")");
            return nullptr;
        }
    }
    std::shared_ptr<Asset> asset;
    // The order of the tests matters: document is empty when either flat flag is set and may not
    // be dereferenced then. A file with both "objects" and "type" counts as a template.
    if (flatTemplate || (!flatAsset && document->contains("objects")))
    {
        auto tmpl = std::make_shared<ObjectTemplate>();
        tmpl->path_ = path;
        tmpl->name_ = StemOf(path);
        if (flatTemplate)
        {
            tmpl->text_ = std::make_unique<FileBytes>(std::move(bytes));
            tmpl->flat_ = std::make_unique<FlatJson>(std::move(*flat));
        }
        else
            tmpl->document_ = std::make_unique<Json>(std::move(*document));
        // Listed first, so that a field of the template referring to the template itself gets this one.
        state.cache[path] = tmpl;
        tmpl->root_ = BuildPrototype(*tmpl);
        if (!tmpl->root_)
        {
            // Takes back the early listing, or later loads would return a template without a
            // prototype.
            state.cache.erase(path);
            return nullptr;
        }
        asset = tmpl;
    }
    else if (flatAsset)
        asset = LoadDataAsset(path, flat->Root());
    else
        asset = LoadDataAsset(path, *document);
    if (!asset)
        return nullptr;
    // Repeats what a template already has, but a data asset gets its path and name only here, so
    // both are still unset while its fields are read.
    asset->path_ = path;
    asset->name_ = StemOf(path);
    state.cache[path] = asset;
    return asset;
}

Ref<GameObject> AssetStore::BuildPrototype(const ObjectTemplate& source)
{
    if (!source.flat_ && !source.document_)
        return nullptr;
    StoreState& state = State();
    // Marks the template as being built for as long as SceneReader runs. A nested object that
    // refers to this same template can be recognised through IsBuilding in that time.
    state.loading.insert(source.Path());
    const std::string label = source.Path() + ".json";
    SceneReader::Result result =
        source.flat_ ? SceneReader::Read(source.flat_->Root(), label, &Holder().GetTransform())
                     : SceneReader::Read(*source.document_, label, &Holder().GetTransform());
    state.loading.erase(source.Path());
    if (result.roots.empty())
    {
        Log::Error(source.Path() + ".json: a template needs one root object");
        return nullptr;
    }
    // Extra roots are an error in the log but not a failure: the first one becomes the prototype.
    if (result.roots.size() > 1)
        Log::Error(source.Path() + ".json: a template has one root object; the others are ignored");
    return result.roots.front();
}

bool AssetStore::IsBuilding(std::string_view path)
{
    return State().loading.contains(Normalized(path));
}

// Loads the asset to name what it really is: its registered type, "template" when it has no type
// info, or "missing asset" when nothing loads.
void AssetStore::ReportWrongType(std::string_view path, const std::type_info& expected)
{
    const TypeInfo* type = TypeRegistry::Find(expected);
    std::shared_ptr<Asset> asset = Load(path);
    const TypeInfo* actual = asset ? TypeRegistry::Of(*asset) : nullptr;
    Log::Error(Normalized(path) + ".json: is a " +
               (actual ? actual->FullName() : std::string(asset ? "template" : "missing asset")) +
               ", not a " + (type ? type->FullName() : TypeRegistry::DemangledName(expected)));
}

// A cached asset is judged by its instance, anything else by reading its file, which creates and
// caches nothing. A data asset also matches the base types it is assignable to.
bool AssetStore::Exists(std::string_view rawPath, std::type_index type)
{
    const std::string path = Normalized(rawPath);
    StoreState& state = State();
    if (auto it = state.cache.find(path); it != state.cache.end())
    {
        if (type == typeid(ObjectTemplate))
            return dynamic_cast<ObjectTemplate*>(it->second.get()) != nullptr;
        const TypeInfo* actual = TypeRegistry::Of(*it->second);
        return actual && actual->IsAssignableTo(type);
    }
    std::error_code error;
    const std::filesystem::path file = FileOf(path);
    if (path.empty() || !std::filesystem::is_regular_file(file, error))
        return false;
    std::optional<FileBytes> bytes = JsonFile::ReadBytes(file);
    return bytes && HoldsType(*bytes, type);
}

bool AssetStore::HoldsType(const FileBytes& bytes, std::type_index type)
{
    // The false turns off exceptions: broken JSON comes back as a discarded value and counts as
    // not holding the type.
    Json document = Json::parse(bytes.Text(), nullptr, false);
    if (document.is_discarded() || !document.is_object())
        return false;
    if (type == typeid(ObjectTemplate))
        return document.contains("objects");
    if (!document.contains("type") || !document["type"].is_string())
        return false;
    const TypeInfo* actual = TypeRegistry::FindByName(document["type"].get<std::string>());
    return actual && actual->IsAssignableTo(type);
}

// Reads an uncached file once and uses the same bytes for the type test and the load, where Exists
// followed by Load would read it twice. A wrong type gives nullptr without a log entry.
std::shared_ptr<Asset> AssetStore::LoadIf(std::string_view rawPath, std::type_index type)
{
    const std::string path = Normalized(rawPath);
    if (State().cache.contains(path))
        return Exists(path, type) ? Load(path) : nullptr;
    std::error_code error;
    const std::filesystem::path file = FileOf(path);
    if (path.empty() || !std::filesystem::is_regular_file(file, error))
        return nullptr;
    std::optional<FileBytes> bytes = JsonFile::ReadBytes(file);
    if (!bytes || !HoldsType(*bytes, type))
        return nullptr;
    return LoadRead(path, *bytes);
}

std::vector<std::string> AssetStore::List(std::string_view folder)
{
    std::vector<std::string> paths;
    const std::string base = Normalized(folder);
    const std::filesystem::path dir = State().root / base;
    std::error_code error;
    if (!std::filesystem::is_directory(dir, error))
        return paths;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
    {
        if (!it->is_regular_file(error) || it->path().extension() != ".json")
            continue;
        // Relative to the content root and not to the folder, so that results can go straight to
        // Load: listing "ui" gives "ui/Panel".
        std::string relative = std::filesystem::relative(it->path(), State().root, error).generic_string();
        paths.push_back(Normalized(relative));
    }
    // Directory order is unspecified, so sorting makes the result repeatable.
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::optional<std::string> AssetStore::ReadText(std::string_view path, std::string_view extension)
{
    return JsonFile::ReadText(FileOf(path, extension));
}

// Writes the "type" and "fields" members that LoadDataAsset reads. Without type info both are
// still written, as an empty name and an empty object, which keeps the JSON well formed.
std::string AssetStore::Serialize(const DataAsset& asset)
{
    const TypeInfo* type = TypeRegistry::Of(asset);
    AssetWriteContext context(asset.Path() + ".json");
    JsonWriter out;
    out.BeginObject();
    out.Key("type");
    out.String(type ? type->FullName() : std::string());
    out.Key("fields");
    if (type)
    {
        context.SetComponent(type->FullName());
        context.SetOwner(type->FullName());
        ValueCodec::WriteFields(*type, type->FromAsset(const_cast<DataAsset*>(&asset)), out, context);
    }
    else
    {
        out.BeginObject();
        out.EndObject();
    }
    out.EndObject();
    return out.TakeText();
}

// Replaces the whole file at the asset's own path, which LoadRead set. Returns false when there is
// no path or the write fails.
bool AssetStore::Save(const DataAsset& asset)
{
    if (asset.Path().empty())
    {
        Log::Error("Data asset \"" + asset.Name() + "\" was made in code and has no file to save to");
        return false;
    }
    return JsonFile::WriteText(FileOf(asset.Path()), Serialize(asset));
}

int AssetStore::SaveChanged()
{
    int saved = 0;
    // Works on a copy, sorted by path: the cache may change meanwhile without upsetting the loop,
    // and files are written and logged in a fixed order.
    std::vector<std::pair<std::string, std::shared_ptr<Asset>>> entries(State().cache.begin(),
                                                                        State().cache.end());
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [path, asset] : entries)
    {
        auto* data = dynamic_cast<DataAsset*>(asset.get());
        if (!data)
            continue;
        const std::string text = Serialize(*data);
        // Compares whole texts, so a file with the same values but other formatting is rewritten
        // too. A file that cannot be read compares unequal and is written anew.
        if (JsonFile::ReadText(FileOf(path)) == text)
            continue;
        if (Save(*data))
        {
            Log::Info("Saved " + path + ".json");
            ++saved;
        }
    }
    return saved;
}

// Destroys the prototypes as well, even of templates still held elsewhere, since the scene objects
// are not owned by the shared pointers. The content root and the holder stay for the next load.
void AssetStore::Clear()
{
    StoreState& state = State();
    for (auto& [path, asset] : state.cache)
    {
        if (auto* tmpl = dynamic_cast<ObjectTemplate*>(asset.get()))
        {
            if (GameObject* root = tmpl->root_.Get())
                Object::Destroy(root);
        }
        else if (const TypeInfo* type = TypeRegistry::Of(*asset))
            // Assets may refer to each other in a ring that would otherwise never be freed; an asset still
            // held elsewhere keeps its values but no longer its references to other assets.
            ValueCodec::ResetAssetReferences(*type, type->FromAsset(asset.get()));
    }
    state.cache.clear();
    state.loading.clear();
}

}  // namespace engine
