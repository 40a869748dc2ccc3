/*
 * Registers the raycaster as a reflected component with no fields of its own.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine
{

void GraphicRaycaster::Reflect(TypeBuilder<GraphicRaycaster>& t)
{
    t.Base<Component>();
}

}  // namespace engine
