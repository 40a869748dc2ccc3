// Resources: content loaded by name from the content root's "resources" folder (assets, templates, texts).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/AssetStore.h"

namespace engine
{

// Resources::Load<Settings>("TarvelSDKSettings") reads resources/TarvelSDKSettings.json once and returns the
// same asset after; a missing file gives nullptr silently, a file of another type nullptr with an error.
class Resources
{
public:
    static constexpr std::string_view kFolder = "resources";

    template <class T>
    static std::shared_ptr<T> Load(std::string_view name)
    {
        return AssetStore::Load<T>(PathOf(name));
    }
    // Exists<T>(name) ? Load<T>(name) : nullptr, reading the file once.
    template <class T>
    static std::shared_ptr<T> LoadIf(std::string_view name)
    {
        return AssetStore::LoadIf<T>(PathOf(name));
    }
    // Whether the resource exists and is a T, creating nothing.
    template <class T>
    static bool Exists(std::string_view name)
    {
        return AssetStore::Exists(PathOf(name), typeid(T));
    }
    // Every asset of type T under a resource folder ("Currencies") and its subfolders, by file path order;
    // files of other types are skipped.
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder)
    {
        std::vector<std::shared_ptr<T>> out;
        for (const std::string& path : AssetStore::List(PathOf(folder)))
            if (auto asset = AssetStore::LoadIf<T>(path))
                out.push_back(std::move(asset));
        return out;
    }
    static std::shared_ptr<ObjectTemplate> LoadTemplate(std::string_view name)
    {
        return Load<ObjectTemplate>(name);
    }
    // A text resource (resources/<name>.txt), read fresh and not kept; nullopt when missing.
    static std::optional<std::string> LoadText(std::string_view name);

    static std::string PathOf(std::string_view name);
};

}  // namespace engine
