/*
 * Describes the border template's fields to the type registry.
 */
#include "levels/BorderTemplate.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/ObjectTemplate.h"

namespace levels::RoadBuilder
{

void BorderTemplate::Reflect(engine::TypeBuilder<BorderTemplate>& t)
{
    t.Name("levels::RoadBuilder::BorderTemplate");
    // The registered name is a reserved word in C++, so the member behind it is called prefab.
    t.Field("template", &BorderTemplate::prefab);
    t.Field("yOffset", &BorderTemplate::yOffset);
    t.Field("extraOffset", &BorderTemplate::extraOffset);
}

}  // namespace levels::RoadBuilder
