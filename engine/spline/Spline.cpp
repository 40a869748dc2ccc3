/*
 * Appends knots with tension held to 0..1, so sharper or looser requests are stored at the nearest
 * bound.
 */
#include "engine/spline/Spline.h"

#include <algorithm>

#include "engine/reflect/TypeRegistry.h"

namespace engine
{

void Spline::Add(const Vector3& localPosition, int tangentMode, float tension)
{
    knots.push_back({localPosition, tangentMode, std::clamp(tension, 0.0f, 1.0f)});
}

void Spline::Reflect(TypeBuilder<Spline>& t)
{
    t.Name("engine::Spline");
    t.Field("knots", &Spline::knots);
}

}  // namespace engine
