/*
 * Turns resource names into content paths: "Currencies" becomes "resources/Currencies", and an
 * empty name gives the folder itself.
 */
#include "engine/scene/Resources.h"

namespace engine
{

std::string Resources::PathOf(std::string_view name)
{
    std::string path(kFolder);
    if (!name.empty())
    {
        path += '/';
        path += name;
    }
    return path;
}

std::optional<std::string> Resources::LoadText(std::string_view name)
{
    return AssetStore::ReadText(PathOf(name), ".txt");
}

}  // namespace engine
