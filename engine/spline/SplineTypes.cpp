/*
 * Registers the knot, then the spline that holds knots, then the container that holds splines, so
 * element types come first.
 */
#include "engine/spline/SplineTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineContainer.h"
#include "engine/spline/SplineKnot.h"

namespace engine
{

void RegisterSplineTypes()
{
    TypeRegistry::Register<SplineKnot>();
    TypeRegistry::Register<Spline>();
    TypeRegistry::Register<SplineContainer>();
}

}  // namespace engine
