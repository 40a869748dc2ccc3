// SplineKnot: one knot of a spline, in its container's local space.
#pragma once

#include "engine/math/Vector3.h"

namespace engine
{

template <class T>
class TypeBuilder;

struct SplineKnot
{
    Vector3 position;      // local to the container (m)
    int tangentMode = 0;   // 0 = automatic smooth tangents; other modes are kept for tools
    float tension = 0.5f;  // 0..1: how tight the automatic tangents are

    static void Reflect(TypeBuilder<SplineKnot>& t);
};

}  // namespace engine
