// 4x4 float matrix for transforms and camera projection, stored column-major.
//
// Conventions:
// - Storage is column-major: element (row, col) is m[col * 4 + row], so `m` can go to OpenGL as is
//   (glUniformMatrix4fv with transpose = GL_FALSE). Vectors are columns: M * v.
// - TRS(p, r, s) = T(p) * R(r) * S(s): scale first, then rotate, then translate.
// - View space is left-handed like the world: X right, Y up, +Z forward (into the screen). LookAt
//   returns that world-to-view matrix. Perspective and Ortho map it to OpenGL clip space (NDC depth
//   -1 at near, +1 at far, w = view z), which is left-handed too, so no axis flip is needed.
// - What the renderer must convert: the world's front faces wind clockwise as seen by the viewer and
//   stay clockwise in NDC, so set glFrontFace(GL_CW) (OpenGL's default front face is counter-clockwise).
#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine
{

struct Matrix4x4
{
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // identity

    constexpr Matrix4x4() = default;
    // Columns, each a Vector4.
    constexpr Matrix4x4(const Vector4& c0, const Vector4& c1, const Vector4& c2, const Vector4& c3)
        : m{c0.x, c0.y, c0.z, c0.w, c1.x, c1.y, c1.z, c1.w, c2.x, c2.y, c2.z, c2.w, c3.x, c3.y, c3.z, c3.w}
    {
    }

    static constexpr Matrix4x4 Identity() { return {}; }
    static constexpr Matrix4x4 Zero()
    {
        return {Vector4::Zero(), Vector4::Zero(), Vector4::Zero(), Vector4::Zero()};
    }

    float& operator()(int row, int col) { return m[col * 4 + row]; }
    float operator()(int row, int col) const { return m[col * 4 + row]; }
    Vector4 GetColumn(int col) const;
    Vector4 GetRow(int row) const;

    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    static Matrix4x4 Translate(const Vector3& v);
    static Matrix4x4 Rotate(const Quaternion& q);
    static Matrix4x4 Scale(const Vector3& s);

    // Vertical field of view in degrees; view +Z forward to OpenGL clip space.
    static Matrix4x4 Perspective(float fovDeg, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // World-to-view for an eye looking at target; the same basis as Quaternion::LookRotation.
    static Matrix4x4 LookAt(const Vector3& eye, const Vector3& target, const Vector3& up = Vector3::Up());

    Vector3 MultiplyPoint(const Vector3& p) const;     // full projective transform, divides by w
    Vector3 MultiplyPoint3x4(const Vector3& p) const;  // affine: rotation, scale, translation
    Vector3 MultiplyVector(const Vector3& v) const;    // upper 3x3 only, no translation

    Matrix4x4 Inverse() const;  // general inverse; the zero matrix when singular
    Matrix4x4 Transpose() const;
    float Determinant() const;
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);  // b first, then a
Vector4 operator*(const Matrix4x4& a, const Vector4& v);

}  // namespace engine
