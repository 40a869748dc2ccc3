#include "levels/terrain/PathPoint.h"

#include "engine/data/TypeRegistry.h"

namespace levels::RoadBuilder::terrain
{

void PathPoint::Reflect(engine::TypeBuilder<PathPoint>& t)
{
    t.Base<engine::Component>();
    t.Field("paintWidth", &PathPoint::paintWidth).Tooltip("painted road width here (m)");
    t.Field("flattenWidth", &PathPoint::flattenWidth).Tooltip("flattened width here (m)");
    t.Field("flattenStrength", &PathPoint::flattenStrength)
        .Range(0.0, 1.0)
        .Tooltip("pull towards the point's height");
    t.Field("gizmoColor", &PathPoint::gizmoColor).Tooltip("editor drawing only");
}

}  // namespace levels::RoadBuilder::terrain
