// Registers the spline types with the type registry.
#pragma once

namespace engine
{

void RegisterSplineTypes();

}  // namespace engine
