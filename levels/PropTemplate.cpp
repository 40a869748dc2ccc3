#include "levels/PropTemplate.h"

#include "engine/data/ObjectTemplate.h"
#include "engine/data/TypeRegistry.h"

namespace levels::RoadBuilder
{

void PropTemplate::Reflect(engine::TypeBuilder<PropTemplate>& t)
{
    t.Name("levels::RoadBuilder::PropTemplate");
    t.Field("template", &PropTemplate::prefab).Tooltip("what is copied");
    t.Field("weight", &PropTemplate::weight).Range(1, 100).Tooltip("pick weight; larger = more often");
    t.Field("yOffset", &PropTemplate::yOffset).Tooltip("added to the ground height (m)");
}

}  // namespace levels::RoadBuilder
