/*
 * Appends empty splines to a component and describes it for reflection; a returned reference lasts
 * until the vector next reallocates.
 */
#include "engine/spline/SplineContainer.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine
{

Spline& SplineContainer::AddSpline()
{
    return splines.emplace_back();
}

void SplineContainer::Reflect(TypeBuilder<SplineContainer>& t)
{
    t.Name("engine::SplineContainer").Base<Component>();
    t.Field("splines", &SplineContainer::splines);
}

}  // namespace engine
