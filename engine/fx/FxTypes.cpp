/*
 * Enters five classes and one enum in TypeRegistry with a single call; each class lists its own
 * fields in its Reflect function, so a new field is added there.
 */
#include "engine/fx/FxTypes.h"

#include "engine/fx/LineRenderer.h"
#include "engine/fx/Material.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine
{

void RegisterFxTypes()
{
    TypeRegistry::Register<Material>();
    TypeRegistry::Register<ParticleSystem>();
    TypeRegistry::Register<TrailRenderer>();
    TypeRegistry::Register<LineRenderer>();
    TypeRegistry::Register<MeshRenderer>();
    TypeRegistry::RegisterEnum<ParticleSystem::StopBehavior>();
}

}  // namespace engine
