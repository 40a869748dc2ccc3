// CameraPose: what a virtual camera asks of the real one: where it stands, where it looks, its lens.
#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine
{

struct CameraPose
{
    Vector3 position;
    Quaternion rotation;
    float fieldOfView = 60.0f;  // vertical (degrees)

    // Position and lens linearly, rotation along the shortest arc; t clamped to 0..1.
    static CameraPose Lerp(const CameraPose& a, const CameraPose& b, float t);
};

}  // namespace engine
