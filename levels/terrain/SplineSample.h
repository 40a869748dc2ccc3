// SplineSample: one point of the carver's sampled path.
#pragma once

#include "engine/math/Vector3.h"

namespace levels::RoadBuilder::terrain
{

struct SplineSample
{
    engine::Vector3 position;      // world (m)
    float width = 0.0f;            // road bed width here (m)
    float depthMultiplier = 1.0f;  // profile depth factor here
    engine::Vector3 tangent;       // unit direction of travel; zero where the path does not move
    engine::Vector3 right;         // unit horizontal right; zero where the tangent is vertical or zero
};

}  // namespace levels::RoadBuilder::terrain
