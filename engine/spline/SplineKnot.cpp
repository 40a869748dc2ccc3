/*
 * Describes the three fields of a knot for reflection, declaring for tension the same 0 to 1 range
 * that Spline::Add enforces.
 */
#include "engine/spline/SplineKnot.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine
{

void SplineKnot::Reflect(TypeBuilder<SplineKnot>& t)
{
    t.Name("engine::SplineKnot");
    t.Field("position", &SplineKnot::position);
    t.Field("tangentMode", &SplineKnot::tangentMode).Tooltip("0 = automatic smooth");
    t.Field("tension", &SplineKnot::tension).Range(0.0, 1.0).Tooltip("tightness of automatic tangents");
}

}  // namespace engine
