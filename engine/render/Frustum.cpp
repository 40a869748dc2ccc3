/*
 * Tests a box against the view by taking its eight corners to clip space and counting how many lie
 * beyond each plane.
 */
#include "engine/render/Frustum.h"

#include "engine/math/Vector4.h"

namespace engine
{

bool Frustum::Outside(const Bounds& bounds, const Matrix4x4& modelViewProjection)
{
    if (bounds.extents == Vector3::Zero())
        return false;
    int outside[6] = {0, 0, 0, 0, 0, 0};
    for (int corner = 0; corner < 8; ++corner)
    {
        // The bits of corner pick the signs: 5 is binary 101, giving +x, -y, +z.
        const Vector3 p = bounds.center + Vector3::Scale(bounds.extents, Vector3(corner & 1 ? 1.0f : -1.0f,
                                                                                 corner & 2 ? 1.0f : -1.0f,
                                                                                 corner & 4 ? 1.0f : -1.0f));
        const Vector4 c = modelViewProjection * Vector4(p, 1.0f);
        // Comparing with w instead of dividing by it keeps the tests valid for corners behind the
        // camera, where w is negative.
        outside[0] += c.x < -c.w;
        outside[1] += c.x > c.w;
        outside[2] += c.y < -c.w;
        outside[3] += c.y > c.w;
        outside[4] += c.z < -c.w;
        outside[5] += c.z > c.w;
    }
    for (int count : outside)
        if (count == 8)
            return true;
    return false;
}

}  // namespace engine
