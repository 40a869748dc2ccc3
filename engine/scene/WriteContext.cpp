/*
 * Counts and logs the problems met while writing a file, and remembers where each mesh was first
 * stored.
 */
#include "engine/scene/WriteContext.h"

#include "engine/base/Log.h"
#include "engine/core/Mesh.h"

namespace engine
{

void WriteContext::Warning(std::string_view problem)
{
    ++warnings_;
    if (!quiet_)
        Log::Warning(Describe(problem));
}

const std::string* WriteContext::FirstPlaceOf(const std::shared_ptr<Mesh>& mesh)
{
    std::string place = Place();
    if (place.empty())
        return nullptr;
    // A mesh already in the map keeps its first place, and map nodes stay put, so the returned
    // pointer survives later insertions.
    auto [it, first] = meshes_.try_emplace(mesh.get(), mesh, std::move(place));
    return first ? nullptr : &it->second.second;
}

}  // namespace engine
