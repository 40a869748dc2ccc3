/*
 * Registers the point's widths, flatten strength and gizmo colour for reflection; only the
 * strength is declared with a range, from 0 to 1.
 */
#include "levels/terrain/PathPoint.h"

#include "engine/reflect/TypeRegistry.h"

namespace levels::RoadBuilder::terrain
{

void PathPoint::Reflect(engine::TypeBuilder<PathPoint>& t)
{
    t.Base<engine::Component>();
    t.Field("paintWidth", &PathPoint::paintWidth);
    t.Field("flattenWidth", &PathPoint::flattenWidth);
    t.Field("flattenStrength", &PathPoint::flattenStrength)
        .Range(0.0, 1.0)
        .Tooltip("pull towards the point's height");
    t.Field("gizmoColor", &PathPoint::gizmoColor);
}

}  // namespace levels::RoadBuilder::terrain
