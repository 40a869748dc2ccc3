#include "levels/BorderTemplate.h"

#include "engine/data/ObjectTemplate.h"
#include "engine/data/TypeRegistry.h"

namespace levels::RoadBuilder
{

void BorderTemplate::Reflect(engine::TypeBuilder<BorderTemplate>& t)
{
    t.Name("levels::RoadBuilder::BorderTemplate");
    t.Field("template", &BorderTemplate::prefab).Tooltip("what is copied");
    t.Field("yOffset", &BorderTemplate::yOffset).Tooltip("added to the height after placing (m)");
    t.Field("extraOffset", &BorderTemplate::extraOffset).Tooltip("further away from the road (m)");
}

}  // namespace levels::RoadBuilder
