// Spline: an ordered list of knots. Nothing here evaluates the curve; tools build and store it.
#pragma once

#include <vector>

#include "engine/spline/SplineKnot.h"

namespace engine
{

struct Spline
{
    std::vector<SplineKnot> knots;

    void Clear() { knots.clear(); }
    // Tension is clamped to 0..1.
    void Add(const Vector3& localPosition, int tangentMode = 0, float tension = 0.5f);
    int Count() const { return static_cast<int>(knots.size()); }

    static void Reflect(TypeBuilder<Spline>& t);
};

}  // namespace engine
