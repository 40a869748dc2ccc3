// The engine's own registered types: objects, components, the transform, the mesh holder and assets.
#include "engine/core/GameObject.h"
#include "engine/core/MeshFilter.h"
#include "engine/data/MissingComponent.h"
#include "engine/data/ObjectTemplate.h"
#include "engine/data/TypeRegistry.h"

namespace engine
{

// Registers bases ahead of the types that name them in Base: Object comes before GameObject and
// Component, Component before the concrete components, and Asset before DataAsset and
// ObjectTemplate. Keep that order when adding a type.
void RegisterEngineDataTypes()
{
    TypeRegistry::Register<Object>([](TypeBuilder<Object>& t) { t.Name("engine::Object"); });
    TypeRegistry::Register<GameObject>(
        [](TypeBuilder<GameObject>& t)
        { t.Name("engine::GameObject").Base<Object>().Method("SetActive", &GameObject::SetActive); });
    TypeRegistry::Register<Component>(
        [](TypeBuilder<Component>& t)
        { t.Name("engine::Component").Base<Object>().Method("SetEnabled", &Component::SetEnabled); });
    // Its values are part of each object's record; it is never created on its own.
    TypeRegistry::Register<Transform>([](TypeBuilder<Transform>& t)
                                      { t.Name("engine::Transform").Base<Component>().NoFactory(); });
    // The mesh is registered as a getter and setter pair rather than as a raw field, so a value
    // written through the registry goes through SetSharedMesh like one set by code.
    TypeRegistry::Register<MeshFilter>(
        [](TypeBuilder<MeshFilter>& t)
        {
            t.Name("engine::MeshFilter").Base<Component>();
            t.Property("mesh", &MeshFilter::SharedMesh, &MeshFilter::SetSharedMesh);
        });
    // No property is listed for its stored record, so code that copies registered fields has to
    // carry the record over itself, as RegistryObjectCloner does.
    TypeRegistry::Register<MissingComponent>([](TypeBuilder<MissingComponent>& t)
                                             { t.Name("engine::MissingComponent").Base<Component>(); });
    // Asset starts its own hierarchy: it names no base, so assets are not registered as Objects.
    TypeRegistry::Register<Asset>([](TypeBuilder<Asset>& t) { t.Name("engine::Asset").NoFactory(); });
    TypeRegistry::Register<DataAsset>([](TypeBuilder<DataAsset>& t)
                                      { t.Name("engine::DataAsset").Base<Asset>().NoFactory(); });
    TypeRegistry::Register<ObjectTemplate>([](TypeBuilder<ObjectTemplate>& t)
                                           { t.Name("engine::ObjectTemplate").Base<Asset>().NoFactory(); });
}

}  // namespace engine
