// ReadContext: the state of reading one content file: location for errors and the path resolver.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/scene/FileLocation.h"

namespace engine
{

class Component;
class IReferenceResolver;
class Mesh;

class ReadContext : public FileLocation
{
public:
    // Without a resolver (data assets) references to scene objects are errors.
    ReadContext(std::string file, const IReferenceResolver* resolver)
        : FileLocation(std::move(file)), resolver_(resolver)
    {
    }

    const IReferenceResolver* Resolver() const { return resolver_; }
    // Logs the problem with its location and counts it.
    void Error(std::string_view problem);
    int ErrorCount() const { return errors_; }

    // The owner is this component of the object at `objectPath` (both outlive the values read for it); its
    // place is only named when a mesh is stored there.
    void SetComponentOwner(std::string_view objectPath, const Component& component,
                           std::string_view typeName);
    // A mesh stored at the current place, for the fields after it that name that place instead.
    void NoteMesh(const std::shared_ptr<Mesh>& mesh);
    // nullptr when no mesh was stored at the place before.
    std::shared_ptr<Mesh> FindMesh(const std::string& place) const;

private:
    const IReferenceResolver* resolver_;
    int errors_ = 0;
    std::string_view ownerPath_;
    const Component* ownerComponent_ = nullptr;
    std::string_view ownerType_;
    std::unordered_map<std::string, std::shared_ptr<Mesh>> meshes_;
};

}  // namespace engine
