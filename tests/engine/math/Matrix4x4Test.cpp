/*
 * Checks matrix composition, inversion, layout, view and projection against results found another
 * way, such as the quaternion and vector formula. A shared table of position, Euler and scale
 * cases drives the inverse and multiply tests, and a scoped trace names the failing case. The view
 * and projection tests use hand-worked points, which fix the conventions: +Z ahead and depth from
 * -1 to 1.
 */
#include "engine/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/math/MathAssertions.h"

namespace engine
{
namespace
{

struct TrsCase
{
    Vector3 position;
    Vector3 euler;
    Vector3 scale;
};

// The 0.01 scale has a determinant of only 1e-6 and must still invert, so a cut-off for singular
// matrices has to lie below that. The mirrored case has determinant -1.
const TrsCase kTrsCases[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {{1, 2, 3}, {10, 20, 30}, {1, 1, 1}},
    {{-5, 0.5f, 100}, {-80, 135, 10}, {2, 0.5f, 3}},
    {{3, -2, 1}, {0, 90, 0}, {-1, 1, 1}},  // mirrored
    {{0, 10, 0}, {45, 0, 180}, {0.01f, 0.01f, 0.01f}},
};

void ExpectIdentity(const Matrix4x4& m, float tolerance)
{
    for (int row = 0; row < 4; ++row)
    {
        for (int col = 0; col < 4; ++col)
        {
            EXPECT_NEAR(m(row, col), row == col ? 1.0f : 0.0f, tolerance) << "(" << row << ", " << col << ")";
        }
    }
}

TEST(Matrix4x4Test, TrsTimesInverseIsIdentity)
{
    for (const auto& c : kTrsCases)
    {
        SCOPED_TRACE(testing::Message() << "T" << c.position << " R" << c.euler << " S" << c.scale);
        const Matrix4x4 m = Matrix4x4::TRS(c.position, Quaternion::Euler(c.euler), c.scale);
        ExpectIdentity(m * m.Inverse(), 1e-4f);
        ExpectIdentity(m.Inverse() * m, 1e-4f);
        EXPECT_NEAR(m.Determinant(), c.scale.x * c.scale.y * c.scale.z, 1e-4f);
    }
    // Elements 0 and 15 are 1 in the input, so reading 0 shows that a singular matrix is not
    // handed back unchanged.
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).Inverse().m[0], 0.0f);  // singular gives zero
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).Inverse().m[15], 0.0f);
}

TEST(Matrix4x4Test, MultiplyMatchesManualTrs)
{
    const Vector3 p(0.5f, -2, 7);
    for (const auto& c : kTrsCases)
    {
        SCOPED_TRACE(testing::Message() << "T" << c.position << " R" << c.euler << " S" << c.scale);
        const Quaternion q = Quaternion::Euler(c.euler);
        const Matrix4x4 m = Matrix4x4::TRS(c.position, q, c.scale);
        // Scale comes first, then rotation, then translation. In the mirrored case p becomes
        // (-0.5, -2, 7), the 90 degree yaw makes it (7, -2, 0.5), and the position moves it to
        // (10, -4, 1.5).
        const Vector3 manual = c.position + q * Vector3::Scale(c.scale, p);
        EXPECT_TRUE(Near(m.MultiplyPoint(p), manual, 1e-4f));
        EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), manual, 1e-4f));
        EXPECT_TRUE(Near(m.MultiplyVector(p), q * Vector3::Scale(c.scale, p), 1e-4f));
        // Undoing the 0.01 scale multiplies rounding errors by 100, hence the wider tolerance.
        EXPECT_TRUE(Near(m.Inverse().MultiplyPoint3x4(manual), p, 1e-3f));

        const Matrix4x4 composed =
            Matrix4x4::Translate(c.position) * Matrix4x4::Rotate(q) * Matrix4x4::Scale(c.scale);
        for (int i = 0; i < 16; ++i)
        {
            EXPECT_NEAR(composed.m[i], m.m[i], 1e-5f) << "element " << i;
        }
    }
}

TEST(Matrix4x4Test, StorageIsColumnMajor)
{
    const Matrix4x4 t = Matrix4x4::Translate({4, 5, 6});
    // Element (row, col) sits at row + 4 * col, so the translation in column 3 starts at index 12.
    EXPECT_EQ(t.m[12], 4.0f);
    EXPECT_EQ(t.m[13], 5.0f);
    EXPECT_EQ(t.m[14], 6.0f);
    EXPECT_EQ(t(0, 3), 4.0f);
    EXPECT_EQ(t.Transpose()(3, 0), 4.0f);
    EXPECT_TRUE(t.GetColumn(3) == Vector4(4, 5, 6, 1));
    EXPECT_TRUE(t.GetRow(0) == Vector4(1, 0, 0, 4));
}

TEST(Matrix4x4Test, LeftHandedViewAndProjection)
{
    // A camera behind the origin looking along +Z sees the origin straight ahead.
    const Vector3 eye(0, 0, -10);
    const Matrix4x4 view = Matrix4x4::LookAt(eye, Vector3::Zero());
    EXPECT_TRUE(Near(view.MultiplyPoint3x4(Vector3::Zero()), {0, 0, 10}));
    EXPECT_TRUE(Near(view.MultiplyPoint3x4({1, 2, 0}), {1, 2, 10}));

    // Looking along +X, the world's -Z is on the right.
    const Matrix4x4 side = Matrix4x4::LookAt(Vector3::Zero(), {5, 0, 0});
    EXPECT_TRUE(Near(side.MultiplyPoint3x4({0, 0, -1}), {1, 0, 0}));
    const Matrix4x4 camera = Matrix4x4::TRS({1, 2, 3}, Quaternion::LookRotation({1, -1, 2}), Vector3::One());
    // A view matrix is the inverse of the camera's unscaled transform, so their product must be
    // the identity.
    ExpectIdentity(Matrix4x4::LookAt({1, 2, 3}, Vector3(1, 2, 3) + Vector3(1, -1, 2)) * camera, 1e-5f);

    const float fov = 60, aspect = 2, zNear = 0.5f, zFar = 100;
    const Matrix4x4 proj = Matrix4x4::Perspective(fov, aspect, zNear, zFar);
    // Half the view height at distance 1, about 0.577 for 60 degrees. At depth 10 the top edge is
    // at 5.77 and, with aspect 2, the right edge at 11.55.
    const float halfHeight = std::tan(fov * 0.5f * 3.14159265f / 180.0f);
    EXPECT_TRUE(Near(proj.MultiplyPoint({0, 0, zNear}), {0, 0, -1}));
    EXPECT_TRUE(Near(proj.MultiplyPoint({0, 0, zFar}), {0, 0, 1}, 1e-4f));
    EXPECT_TRUE(
        Near(proj.MultiplyPoint({0, halfHeight * 10, 10}), {0, 1, proj.MultiplyPoint({0, 0, 10}).z}, 1e-5f));
    EXPECT_TRUE(Near(proj.MultiplyPoint({aspect * halfHeight * 10, 0, 10}).x * Vector3::Right(),
                     Vector3::Right(), 1e-5f));
    // The projection copies view depth into w, which the perspective divide then uses.
    EXPECT_FLOAT_EQ((proj * Vector4(0, 0, 7, 1)).w, 7.0f);

    const Matrix4x4 ortho = Matrix4x4::Ortho(-4, 4, -3, 3, 1, 11);
    EXPECT_TRUE(Near(ortho.MultiplyPoint({4, -3, 1}), {1, -1, -1}));
    EXPECT_TRUE(Near(ortho.MultiplyPoint({-4, 3, 11}), {-1, 1, 1}));
}

}  // namespace
}  // namespace engine
