#include "engine/spline/SplineKnot.h"

#include "engine/data/TypeRegistry.h"

namespace engine
{

void SplineKnot::Reflect(TypeBuilder<SplineKnot>& t)
{
    t.Name("engine::SplineKnot");
    t.Field("position", &SplineKnot::position).Tooltip("local to the container (m)");
    t.Field("tangentMode", &SplineKnot::tangentMode).Tooltip("0 = automatic smooth");
    t.Field("tension", &SplineKnot::tension).Range(0.0, 1.0).Tooltip("tightness of automatic tangents");
}

}  // namespace engine
