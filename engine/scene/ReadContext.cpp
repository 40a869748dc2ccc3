/*
 * Logs and counts the problems met while reading, and keeps meshes by the place they were stored
 * at. SetComponentOwner only remembers the component; the first NoteMesh after it builds the place
 * text.
 */
#include "engine/scene/ReadContext.h"

#include "engine/base/Log.h"
#include "engine/core/Mesh.h"
#include "engine/scene/ObjectPaths.h"

namespace engine
{

void ReadContext::Error(std::string_view problem)
{
    ++errors_;
    Log::Error(Describe(problem));
}

void ReadContext::SetComponentOwner(std::string_view objectPath, const Component& component,
                                    std::string_view typeName)
{
    SetOwner("");
    ownerPath_ = objectPath;
    ownerComponent_ = &component;
    ownerType_ = typeName;
}

void ReadContext::NoteMesh(const std::shared_ptr<Mesh>& mesh)
{
    if (ownerComponent_)
    {
        SetOwner(ObjectPaths::ComponentPlace(ownerPath_, *ownerComponent_, ownerType_));
        ownerComponent_ = nullptr;
    }
    // An empty place names nothing, so the mesh is not kept; emplace leaves the first mesh stored
    // at a place.
    if (std::string place = Place(); !place.empty())
        meshes_.emplace(std::move(place), mesh);
}

std::shared_ptr<Mesh> ReadContext::FindMesh(const std::string& place) const
{
    auto it = meshes_.find(place);
    return it == meshes_.end() ? nullptr : it->second;
}

}  // namespace engine
