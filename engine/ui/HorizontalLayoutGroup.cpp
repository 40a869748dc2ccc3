/*
 * Registers the horizontal group with LayoutGroup as its reflected base, adding no fields.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine
{

void HorizontalLayoutGroup::Reflect(TypeBuilder<HorizontalLayoutGroup>& t)
{
    t.Base<LayoutGroup>();
}

}  // namespace engine
