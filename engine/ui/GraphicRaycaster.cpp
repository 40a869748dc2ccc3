#include "engine/ui/GraphicRaycaster.h"

#include "engine/data/TypeRegistry.h"

namespace engine
{

void GraphicRaycaster::Reflect(TypeBuilder<GraphicRaycaster>& t)
{
    t.Base<Component>();
}

}  // namespace engine
