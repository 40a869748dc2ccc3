// AssetStore: loads content files by content path (data assets and templates), once each, and saves them
// back.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/Asset.h"
#include "engine/reflect/DataAsset.h"
#include "engine/scene/ObjectTemplate.h"

namespace engine
{

class GameObject;
class TypeInfo;

// A content path is relative to the content root, with '/' and without the ".json" extension:
// "resources/Currencies/Gas", "templates/Car". A data asset file is {"type": ..., "fields": {...}}; a
// template file is {"objects": [...]} with one root object.
class AssetStore
{
public:
    static void SetContentRoot(std::filesystem::path root);  // forgets every cached asset
    static const std::filesystem::path& ContentRoot();
    static std::filesystem::path FileOf(std::string_view path, std::string_view extension = ".json");

    // nullptr when there is no such file (silently) or it cannot be loaded (with located errors).
    static std::shared_ptr<Asset> Load(std::string_view path);
    // Also nullptr, with an error, when the asset is of another type.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path)
    {
        return As<T>(path, Load(path));
    }
    static std::shared_ptr<ObjectTemplate> LoadTemplate(std::string_view path)
    {
        return Load<ObjectTemplate>(path);
    }

    // Whether the file exists and holds an asset assignable to `type` (a template for ObjectTemplate); reads
    // the file's type name only, creating nothing.
    static bool Exists(std::string_view path, std::type_index type);
    // Exists(path, type) ? Load(path) : nullptr with the file read once; nullptr silently when it is not one.
    static std::shared_ptr<Asset> LoadIf(std::string_view path, std::type_index type);
    template <class T>
    static std::shared_ptr<T> LoadIf(std::string_view path)
    {
        return As<T>(path, LoadIf(path, typeid(T)));
    }
    // Content paths of the asset files under a folder (and its subfolders), sorted.
    static std::vector<std::string> List(std::string_view folder);
    static std::optional<std::string> ReadText(std::string_view path, std::string_view extension);

    // The file text a data asset saves as.
    static std::string Serialize(const DataAsset& asset);
    static bool Save(const DataAsset& asset);
    // Saves the loaded data assets whose text differs from their file (after an editor command); the count.
    static int SaveChanged();

    // Forgets every cached asset and destroys the template prototypes.
    static void Clear();

    // Builds (or rebuilds after a world reset) a template's prototype tree from its file text.
    static Ref<GameObject> BuildPrototype(const ObjectTemplate& source);
    // True while the template's prototype is being built (an instance of it inside itself is a cycle).
    static bool IsBuilding(std::string_view path);

private:
    static void ReportWrongType(std::string_view path, const std::type_info& expected);
    // The loaded asset as a T, or nullptr with an error when it is of another type.
    template <class T>
    static std::shared_ptr<T> As(std::string_view path, std::shared_ptr<Asset> asset)
    {
        if (!asset)
            return nullptr;
        auto typed = std::dynamic_pointer_cast<T>(std::move(asset));
        if (!typed)
            ReportWrongType(path, typeid(T));
        return typed;
    }
    static bool HoldsType(const FileBytes& bytes, std::type_index type);
    static std::shared_ptr<Asset> LoadRead(const std::string& path, FileBytes& bytes);
};

}  // namespace engine
