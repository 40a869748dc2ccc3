/*
 * Links the type to LayoutGroup in reflection and exposes no fields.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine
{

void VerticalLayoutGroup::Reflect(TypeBuilder<VerticalLayoutGroup>& t)
{
    t.Base<LayoutGroup>();
}

}  // namespace engine
