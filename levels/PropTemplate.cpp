/*
 * Describes the prop template's fields to the type registry.
 */
#include "levels/PropTemplate.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/ObjectTemplate.h"

namespace levels::RoadBuilder
{

void PropTemplate::Reflect(engine::TypeBuilder<PropTemplate>& t)
{
    t.Name("levels::RoadBuilder::PropTemplate");
    // The registered name is a reserved word in C++, so the member behind it is called prefab.
    t.Field("template", &PropTemplate::prefab);
    t.Field("weight", &PropTemplate::weight).Range(1, 100).Tooltip("pick weight; larger = more often");
    t.Field("yOffset", &PropTemplate::yOffset);
}

}  // namespace levels::RoadBuilder
