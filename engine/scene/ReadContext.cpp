#include "engine/scene/ReadContext.h"

#include "engine/base/Log.h"
#include "engine/core/Mesh.h"

namespace engine
{

void ReadContext::Error(std::string_view problem)
{
    ++errors_;
    Log::Error(Describe(problem));
}

void ReadContext::NoteMesh(const std::shared_ptr<Mesh>& mesh)
{
    if (std::string place = Place(); !place.empty())
        meshes_.emplace(std::move(place), mesh);
}

std::shared_ptr<Mesh> ReadContext::FindMesh(const std::string& place) const
{
    auto it = meshes_.find(place);
    return it == meshes_.end() ? nullptr : it->second;
}

}  // namespace engine
