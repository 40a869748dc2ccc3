/*
 * Registers the scene layer's own types: it runs the reflection types' registration first, then
 * adds the placeholder component under Component and the template asset under Asset, the latter
 * without a factory.
 */
#include "engine/scene/SceneTypes.h"

#include "engine/reflect/ReflectTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/MissingComponent.h"
#include "engine/scene/ObjectTemplate.h"

namespace engine
{

void RegisterSceneTypes()
{
    RegisterReflectTypes();
    TypeRegistry::Register<MissingComponent>([](TypeBuilder<MissingComponent>& t)
                                             { t.Name("engine::MissingComponent").Base<Component>(); });
    TypeRegistry::Register<ObjectTemplate>([](TypeBuilder<ObjectTemplate>& t)
                                           { t.Name("engine::ObjectTemplate").Base<Asset>().NoFactory(); });
}

}  // namespace engine
