/*
 * Describes the engine's base types to the type registry. Each lambda receives a builder and
 * declares the type's full name, its base and whatever events or files may use. Types derived from
 * these name them as bases in their own declarations.
 */
#include "engine/reflect/ReflectTypes.h"

#include "engine/core/GameObject.h"
#include "engine/core/MeshFilter.h"
#include "engine/reflect/DataAsset.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine
{

void RegisterReflectTypes()
{
    TypeRegistry::Register<Object>([](TypeBuilder<Object>& t) { t.Name("engine::Object"); });
    // Declaring SetActive here, like SetEnabled below, is what lets scene-wired events call it by
    // name.
    TypeRegistry::Register<GameObject>(
        [](TypeBuilder<GameObject>& t)
        { t.Name("engine::GameObject").Base<Object>().Method("SetActive", &GameObject::SetActive); });
    TypeRegistry::Register<Component>(
        [](TypeBuilder<Component>& t)
        { t.Name("engine::Component").Base<Object>().Method("SetEnabled", &Component::SetEnabled); });
    // Its values are part of each object's record; it is never created on its own.
    TypeRegistry::Register<Transform>([](TypeBuilder<Transform>& t)
                                      { t.Name("engine::Transform").Base<Component>().NoFactory(); });
    TypeRegistry::Register<MeshFilter>(
        [](TypeBuilder<MeshFilter>& t)
        {
            t.Name("engine::MeshFilter").Base<Component>();
            // As a property the mesh has no address, so writing it runs SetSharedMesh instead of
            // overwriting a member.
            t.Property("mesh", &MeshFilter::SharedMesh, &MeshFilter::SetSharedMesh);
        });
    // The two asset bases get no factory, so files and tools cannot create a bare one.
    TypeRegistry::Register<Asset>([](TypeBuilder<Asset>& t) { t.Name("engine::Asset").NoFactory(); });
    TypeRegistry::Register<DataAsset>([](TypeBuilder<DataAsset>& t)
                                      { t.Name("engine::DataAsset").Base<Asset>().NoFactory(); });
}

}  // namespace engine
