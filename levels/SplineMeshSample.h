// SplineMeshSample: one cross-section position along the road path, as the mesh builder sweeps it.
#pragma once

#include "engine/math/Vector3.h"

namespace levels::RoadBuilder
{

struct SplineMeshSample
{
    engine::Vector3 position;   // world position of the road's centre line (m)
    float width = 0.0f;         // road width here (m)
    float profileScale = 1.0f;  // depth factor of the cross-section here
    engine::Vector3 tangent;    // unit direction of travel
    engine::Vector3 right;      // unit direction across the road, to the right
};

}  // namespace levels::RoadBuilder
