/*
 * Builds, combines, inverts and applies 4x4 transforms. The factories fill in either an identity
 * or a zero matrix, or assemble columns directly, and the products treat vectors as columns, so
 * the right-hand factor acts first. Points can be transformed with or without the perspective
 * divide, and directions without translation. Inverse and Determinant compute their results
 * independently, by different expansions, so a change to one does not carry over to the other.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/math/Mathf.h"

namespace engine
{

namespace
{
// Guards GetColumn and GetRow, whose index would otherwise read the wrong element or run past the
// array; operator() does no such check.
void CheckIndex(int i, const char* what)
{
    if (i < 0 || i > 3)
    {
        throw std::out_of_range(std::string("Matrix4x4 ") + what + " " + std::to_string(i) + " is not 0..3");
    }
}
}  // namespace

Vector4 Matrix4x4::GetColumn(int col) const
{
    CheckIndex(col, "column");
    // A column is four neighbouring floats, whereas a row takes every fourth float.
    return {m[col * 4], m[col * 4 + 1], m[col * 4 + 2], m[col * 4 + 3]};
}

Vector4 Matrix4x4::GetRow(int row) const
{
    CheckIndex(row, "row");
    return {m[row], m[4 + row], m[8 + row], m[12 + row]};
}

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale)
{
    // The rotated unit axes are exactly the columns of the rotation matrix, so no separate
    // quaternion-to-matrix formula is needed here.
    const Vector3 right = rotation * Vector3::Right();
    const Vector3 up = rotation * Vector3::Up();
    const Vector3 forward = rotation * Vector3::Forward();
    // Scaling a whole column stretches the local axis before it is rotated, which gives the scale,
    // rotate, translate order. The last column holds the translation, with w = 1 so that it
    // applies to points.
    return {Vector4(right * scale.x, 0.0f), Vector4(up * scale.y, 0.0f), Vector4(forward * scale.z, 0.0f),
            Vector4(position, 1.0f)};
}

Matrix4x4 Matrix4x4::Translate(const Vector3& v)
{
    // Starts as the identity, so only the translation entries need setting.
    Matrix4x4 r;
    r(0, 3) = v.x;
    r(1, 3) = v.y;
    r(2, 3) = v.z;
    return r;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& q)
{
    return TRS(Vector3::Zero(), q, Vector3::One());
}

Matrix4x4 Matrix4x4::Scale(const Vector3& s)
{
    Matrix4x4 r;
    r(0, 0) = s.x;
    r(1, 1) = s.y;
    r(2, 2) = s.z;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovDeg, float aspect, float zNear, float zFar)
{
    // Cotangent of half the vertical angle: 90 degrees gives f = 1, so a point with y equal to its
    // depth lands on the top edge of the view. The aspect is width over height and must not be
    // zero.
    const float f = 1.0f / std::tan(fovDeg * Mathf::kDeg2Rad * 0.5f);
    const float depth = zFar - zNear;
    // Starting from zero rather than identity matters: element (3, 3) must be 0 so that w is the
    // view depth alone.
    Matrix4x4 r = Zero();
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    // These two depth entries give -1 at near and +1 at far after the divide by w. With near 1 and
    // far 3 they are 2 and -3: depth 1 gives -1 / 1 = -1, and depth 3 gives 3 / 3 = 1. Near and
    // far must differ.
    r(2, 2) = (zFar + zNear) / depth;
    r(2, 3) = -2.0f * zFar * zNear / depth;
    r(3, 2) = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar)
{
    Matrix4x4 r;
    // Each axis maps its interval linearly to [-1, 1], using a scale here and an offset below.
    // With left 0 and right 800, x = 200 gives 0.5 - 1 = -0.5. The two limits of an axis must
    // differ, and w stays 1 because the last row is left as identity.
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = 2.0f / (zFar - zNear);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& eye, const Vector3& target, const Vector3& up)
{
    // Inherits the fallbacks of LookRotation: when eye and target coincide, the view has no
    // rotation and looks along +Z.
    const Quaternion q = Quaternion::LookRotation(target - eye, up);
    const Vector3 r = q.Right();
    const Vector3 u = q.Up();
    const Vector3 f = q.Forward();
    // Rows are the camera axes: the transpose of its rotation, then the eye moved to the origin.
    Matrix4x4 v;
    v(0, 0) = r.x;
    v(0, 1) = r.y;
    v(0, 2) = r.z;
    v(1, 0) = u.x;
    v(1, 1) = u.y;
    v(1, 2) = u.z;
    v(2, 0) = f.x;
    v(2, 1) = f.y;
    v(2, 2) = f.z;
    // The translation is the eye expressed in camera axes and negated, so the eye itself maps to
    // the origin. Using -eye directly would be right only for an unrotated camera.
    v(0, 3) = -Vector3::Dot(r, eye);
    v(1, 3) = -Vector3::Dot(u, eye);
    v(2, 3) = -Vector3::Dot(f, eye);
    return v;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const
{
    const Matrix4x4& a = *this;
    const float x = a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3);
    const float y = a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3);
    const float z = a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3);
    const float w = a(3, 0) * p.x + a(3, 1) * p.y + a(3, 2) * p.z + a(3, 3);
    // Needs a nonzero w. Under a Perspective matrix w is the view depth, so points in the plane of
    // the eye have no finite image.
    return {x / w, y / w, z / w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const
{
    const Matrix4x4& a = *this;
    // Skips the last row, so it agrees with MultiplyPoint only when that row is (0, 0, 0, 1), as
    // TRS and LookAt produce.
    return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
            a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
            a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const
{
    const Matrix4x4& a = *this;
    // Leaving out the fourth column makes the result independent of position, as directions and
    // offsets require. Lengths still change with the scale.
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

Matrix4x4 Matrix4x4::Inverse() const
{
    // Cofactor expansion; the formula is the same for either storage order.
    float inv[16];
    // The sixteen sums are signed 3x3 minors, already placed in transposed position, so dividing
    // them by the determinant gives the inverse. They go to a separate array because each one
    // reads the unmodified source.
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];

    // Expands along the first stored column, reusing four of the cofactors just computed instead
    // of calling Determinant.
    const float det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    // The finite test also catches NaN entries and overflow. The zero test is exact, so a nearly
    // singular matrix is still inverted and may give very large entries.
    if (det == 0.0f || !std::isfinite(det))
    {
        return Zero();
    }
    Matrix4x4 r;
    for (int i = 0; i < 16; ++i)
    {
        r.m[i] = inv[i] / det;
    }
    return r;
}

Matrix4x4 Matrix4x4::Transpose() const
{
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
    {
        for (int col = 0; col < 4; ++col)
        {
            // Writing to a separate matrix keeps the source elements intact while they are still
            // being read.
            r(row, col) = (*this)(col, row);
        }
    }
    return r;
}

float Matrix4x4::Determinant() const
{
    const Matrix4x4& a = *this;
    // Expands by pairs of rows: the s values are 2x2 minors of the top two rows and the c values
    // those of the bottom two. Each product in the sum pairs complementary columns, such as s0
    // from columns 0 and 1 with c5 from columns 2 and 3. For the diagonal 2, 3, 4, 1 only s0 * c5
    // = 6 * 4 = 24 remains.
    const float s0 = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
    const float s1 = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
    const float s2 = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
    const float s3 = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
    const float s4 = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
    const float s5 = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
    const float c5 = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
    const float c4 = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
    const float c3 = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
    const float c2 = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
    const float c1 = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
    const float c0 = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
    return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b)
{
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
    {
        for (int col = 0; col < 4; ++col)
        {
            // Row of a times column of b. The order matters: swapping the factors generally gives
            // another transform.
            r(row, col) =
                a(row, 0) * b(0, col) + a(row, 1) * b(1, col) + a(row, 2) * b(2, col) + a(row, 3) * b(3, col);
        }
    }
    return r;
}

Vector4 operator*(const Matrix4x4& a, const Vector4& v)
{
    // Keeps w without dividing by it, so a clip-space result still carries its depth;
    // MultiplyPoint is the variant that divides.
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z + a(0, 3) * v.w,
            a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z + a(1, 3) * v.w,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z + a(2, 3) * v.w,
            a(3, 0) * v.x + a(3, 1) * v.y + a(3, 2) * v.z + a(3, 3) * v.w};
}

}  // namespace engine
