#include "engine/scene/ReadContext.h"

#include <algorithm>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Mesh.h"
#include "engine/reflect/FieldInfo.h"
#include "engine/reflect/FieldView.h"
#include "engine/reflect/TypeInfo.h"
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

bool ReadContext::FieldNamesUnique(const TypeInfo& type)
{
    auto [it, added] = uniqueNames_.try_emplace(&type, true);
    if (added)
    {
        std::vector<std::string_view> names;
        for (const FieldView& field : type.Fields())
            names.push_back(field.Field().Name());
        std::sort(names.begin(), names.end());
        it->second = std::adjacent_find(names.begin(), names.end()) == names.end();
    }
    return it->second;
}

void ReadContext::NoteMesh(const std::shared_ptr<Mesh>& mesh)
{
    if (ownerComponent_)
    {
        SetOwner(ObjectPaths::ComponentPlace(ownerPath_, *ownerComponent_, ownerType_));
        ownerComponent_ = nullptr;
    }
    if (std::string place = Place(); !place.empty())
        meshes_.emplace(std::move(place), mesh);
}

std::shared_ptr<Mesh> ReadContext::FindMesh(const std::string& place) const
{
    auto it = meshes_.find(place);
    return it == meshes_.end() ? nullptr : it->second;
}

}  // namespace engine
