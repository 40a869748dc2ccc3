// IComponentCopier: copies one component field by field for Instantiate; installed by the type registry.
#pragma once

#include <memory>
#include <unordered_map>

#include "engine/core/Ref.h"

namespace engine
{

class Component;
class GameObject;
class Object;

struct ObjectIdHash
{
    size_t operator()(const ObjectId& id) const { return (size_t(id.generation) << 32) ^ id.index; }
};
using ReferenceMap = std::unordered_map<ObjectId, Object*, ObjectIdHash>;  // original -> copy

class IComponentCopier
{
public:
    virtual ~IComponentCopier() = default;
    // A new component of the source's type with its field values, or nullptr for an unknown type.
    virtual std::unique_ptr<Component> Clone(const Component& source) = 0;
    // Points references into the copied tree at the copies.
    virtual void RemapReferences(Component& copy, const ReferenceMap& map) = 0;
};

void SetComponentCopier(IComponentCopier* copier);
IComponentCopier* GetComponentCopier();

}  // namespace engine
