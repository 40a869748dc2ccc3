// RibbonBuilder: turns a polyline with widths and colours into camera-facing triangles (lines, trails).
#pragma once

#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderVertex.h"

namespace engine
{

class RibbonBuilder
{
public:
    struct Point
    {
        Vector3 position;  // world
        float width = 1.0f;
        Color color = Color::White();
    };

    // Appends two triangles per segment, the ribbon turned about each segment to face the eye. Points
    // closer than 1e-5 to the previous one are skipped; fewer than two points draw nothing. u runs 0..1
    // along the ribbon, v across it.
    static void Build(std::span<const Point> points, const Vector3& eye, std::vector<RenderVertex>& out);
};

}  // namespace engine
