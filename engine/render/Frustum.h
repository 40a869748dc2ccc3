// Frustum: whether a box can show through a camera, tested in clip space before anything is drawn.
#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"

namespace engine
{

class Frustum
{
public:
    // True when all eight corners of the box (in the space the matrix maps to clip space) lie beyond one
    // plane of the view volume, near and far included. Conservative: a box only touching the view, or
    // one crossing several planes without any corner inside, is kept. A box of zero size is one never
    // measured, and is kept too.
    static bool Outside(const Bounds& bounds, const Matrix4x4& modelViewProjection);
};

}  // namespace engine
