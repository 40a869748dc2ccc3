/*
 * Destroys the owning game object in OnStart, so the object and its other components exist only
 * until then.
 */
#include "sdk/core/device/DevelopmentBuild.h"

#include "engine/reflect/TypeRegistry.h"

#include "engine/core/GameObject.h"

namespace tarvel
{

void DevelopmentBuild::OnStart()
{
    engine::Object::Destroy(&GetGameObject());
}

void DevelopmentBuild::Reflect(engine::TypeBuilder<DevelopmentBuild>& t)
{
    t.Name("tarvel::DevelopmentBuild").Base<engine::Component>();
}

}  // namespace tarvel
