#include "engine/render/Frustum.h"

#include <gtest/gtest.h>

using namespace engine;

namespace
{

// Camera at the origin looking along +Z, 60 degrees high, square, from 1 m to 100 m: at z = 10 the view
// spans about +-5.8 m across and up.
Matrix4x4 ViewProjection()
{
    return Matrix4x4::Perspective(60, 1, 1, 100) * Matrix4x4::LookAt({0, 0, 0}, {0, 0, 1});
}

TEST(FrustumTest, KeepsWhatCanShowAndDropsWhatLiesBeyondAPlane)
{
    struct Case
    {
        const char* what;
        Vector3 center;
        Vector3 size;
        bool outside;
    };
    const Case cases[] = {
        {"in front", {0, 0, 10}, {1, 1, 1}, false},
        {"behind the eye", {0, 0, -10}, {1, 1, 1}, true},
        {"far to the left", {-20, 0, 10}, {1, 1, 1}, true},
        {"far to the right", {20, 0, 10}, {1, 1, 1}, true},
        {"above", {0, 20, 10}, {1, 1, 1}, true},
        {"below", {0, -20, 10}, {1, 1, 1}, true},
        {"nearer than the near plane", {0, 0, 0.4f}, {0.2f, 0.2f, 0.2f}, true},
        {"past the far plane", {0, 0, 120}, {1, 1, 1}, true},
        {"across the left edge", {-6, 0, 10}, {2, 1, 1}, false},
        {"across the far plane", {0, 0, 100}, {1, 1, 4}, false},
        {"around the eye", {0, 0, 0}, {50, 50, 50}, false},
        {"flat, in front", {0, -2, 10}, {4, 0, 4}, false},
        {"never measured (zero size), behind", {0, 0, 0}, {0, 0, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Frustum::Outside(Bounds(c.center, c.size), ViewProjection()), c.outside) << c.what;
}

TEST(FrustumTest, TestsTheBoxWhereTheModelMatrixPutsIt)
{
    const Bounds box({0, 0, 0}, {1, 1, 1});
    EXPECT_TRUE(Frustum::Outside(box, ViewProjection()));  // the eye sits inside the near plane's gap
    const Matrix4x4 ahead = Matrix4x4::TRS({0, 0, 10}, Quaternion::Identity(), Vector3::One());
    EXPECT_FALSE(Frustum::Outside(box, ViewProjection() * ahead));
    // Scaled up five times at 12 m to the side: a corner reaches into the view.
    const Matrix4x4 big = Matrix4x4::TRS({-9, 0, 10}, Quaternion::Identity(), Vector3::One() * 5);
    EXPECT_FALSE(Frustum::Outside(box, ViewProjection() * big));
    const Matrix4x4 small = Matrix4x4::TRS({-9, 0, 10}, Quaternion::Identity(), Vector3::One());
    EXPECT_TRUE(Frustum::Outside(box, ViewProjection() * small));
}

}  // namespace
