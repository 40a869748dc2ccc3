// RenderVertex: the vertex of everything the renderer builds each frame (ribbons, particles, UI).
#pragma once

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine
{

struct RenderVertex
{
    float x = 0, y = 0, z = 0;
    uint8_t r = 255, g = 255, b = 255, a = 255;
    float u = 0, v = 0;

    RenderVertex() = default;
    RenderVertex(const Vector3& p, const Color32& c, const Vector2& uv)
        : x(p.x), y(p.y), z(p.z), r(c.r), g(c.g), b(c.b), a(c.a), u(uv.x), v(uv.y)
    {
    }
};

}  // namespace engine
