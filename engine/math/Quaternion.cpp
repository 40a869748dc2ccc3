/*
 * Creates, combines, blends and applies rotations stored as quaternions. Products apply the
 * right-hand rotation first, and vectors are rotated through the equivalent 3x3 matrix, which
 * assumes unit length. The look and from-to builders reduce directions to a basis or a cross
 * product, and the blending functions end in Normalize so that rounding does not build up. Inputs
 * with no usable direction or length mostly fall back to the identity, so callers get a valid
 * rotation instead of NaN.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine
{

namespace
{

// Rotation matrix with columns right, up, forward to quaternion (Shepperd's method, largest pivot).
Quaternion FromBasis(const Vector3& r, const Vector3& u, const Vector3& f)
{
    // The basis vectors are columns, so m10 is the y component of right.
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch solves first for a component that is well away from zero, where s is four times
    // that component, and then divides by s. Identity has trace 3, so s = 4 and w = 1. A half turn
    // about X has trace -1 and takes the next branch, giving s = 4 and x = 1; dividing by its w of
    // 0 would fail.
    if (trace > 0.0f)
    {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    }
    else if (m00 > m11 && m00 > m22)
    {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    }
    else if (m11 > m22)
    {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    }
    else
    {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}

// Brings an angle in degrees into [0, 360); -0 and values that round up to 360 read as 0.
float WrapDegrees(double deg)
{
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 below.
    double wrapped = std::fmod(deg, 360.0);
    if (wrapped < 0.0)
    {
        wrapped += 360.0;
    }
    // Narrowing can round a double just under 360 up to 360, so the upper limit is tested after
    // the cast.
    float result = static_cast<float>(wrapped);
    if (result >= 360.0f || result == 0.0f)
    {
        result = 0.0f;
    }
    return result;
}

}  // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg)
{
    // A quaternion stores the sine and cosine of half the angle: Euler(90, 0, 0) gives about
    // (0.7071, 0, 0, 0.7071). The product below turns about Z first, then X, then Y, and
    // EulerAngles undoes that same order, so the two must change together.
    const float hx = xDeg * Mathf::kDeg2Rad * 0.5f;
    const float hy = yDeg * Mathf::kDeg2Rad * 0.5f;
    const float hz = zDeg * Mathf::kDeg2Rad * 0.5f;
    const float sx = std::sin(hx), cx = std::cos(hx);
    const float sy = std::sin(hy), cy = std::cos(hy);
    const float sz = std::sin(hz), cz = std::cos(hz);
    // Expanded Y * X * Z.
    return {cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz,
            cy * cx * cz + sy * sx * sz};
}

Quaternion Quaternion::Euler(const Vector3& degrees)
{
    return Euler(degrees.x, degrees.y, degrees.z);
}

Vector3 Quaternion::EulerAngles() const
{
    // Decompose R = Ry * Rx * Rz in double: near the poles single precision cannot separate yaw and roll.
    double qx = x, qy = y, qz = z, qw = w;
    const double norm = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    // A zero or non-finite quaternion has no orientation to decompose and would spread NaN through
    // the divisions.
    if (norm == 0.0 || !std::isfinite(norm))
    {
        return Vector3::Zero();
    }
    qx /= norm;
    qy /= norm;
    qz /= norm;
    qw /= norm;
    // Only the matrix entries needed below are formed. In this order m12 is -sin(pitch), while m10
    // and m11 are cos(pitch) times the sine and cosine of roll, and m02 and m22 the same for yaw.
    const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    const double m02 = 2.0 * (qx * qz + qw * qy);
    const double m10 = 2.0 * (qx * qy + qw * qz);
    const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    const double m12 = 2.0 * (qy * qz - qw * qx);
    const double m20 = 2.0 * (qx * qz - qw * qy);
    const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);

    const double cosPitch = std::sqrt(m10 * m10 + m11 * m11);
    // As cosPitch is never negative, pitch lies within -90..90 before wrapping, so -30 is returned
    // as 330. Unlike asin, atan2 also tolerates a sine that rounding has pushed past 1.
    const double pitch = std::atan2(-m12, cosPitch);
    double yaw = 0.0;
    double roll = 0.0;
    // Looking straight up or down, yaw and roll turn about the same axis; give it all to yaw.
    constexpr double kGimbalCos = 1e-4;
    // The common factor cos(pitch) cancels inside each atan2 but must not vanish. The limit is
    // reached about 0.006 degrees from the pole.
    if (cosPitch > kGimbalCos)
    {
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    }
    else
    {
        // With roll taken as 0, m20 is -sin(yaw) and m00 is cos(yaw), and neither depends on
        // pitch.
        yaw = std::atan2(-m20, m00);
    }
    constexpr double kToDeg = 180.0 / 3.14159265358979323846;
    return {WrapDegrees(pitch * kToDeg), WrapDegrees(yaw * kToDeg), WrapDegrees(roll * kToDeg)};
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis)
{
    const Vector3 n = axis.Normalized();
    // An axis too short to normalise defines no direction to turn about.
    if (n.SqrMagnitude() == 0.0f)
    {
        return Identity();
    }
    const float half = degrees * Mathf::kDeg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up)
{
    const Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0f)
    {
        return Identity();
    }
    // In this left-handed frame up x forward is right: (0, 1, 0) x (0, 0, 1) = (1, 0, 0). The
    // result is zero when up is parallel to forward, and then the shortest turn from +Z is used
    // instead.
    const Vector3 r = Vector3::Cross(up, f).Normalized();
    if (r.SqrMagnitude() == 0.0f)
    {
        return FromToRotation(Vector3::Forward(), f);
    }
    // Already unit length, as f and r are perpendicular unit vectors. The given up is therefore
    // only a hint, tilted until it is square to forward.
    const Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to)
{
    const Vector3 f = from.Normalized();
    const Vector3 t = to.Normalized();
    if (f.SqrMagnitude() == 0.0f || t.SqrMagnitude() == 0.0f)
    {
        return Identity();
    }
    const float d = Vector3::Dot(f, t);
    // Near opposite directions both the cross product and 1 + d approach zero, leaving the general
    // formula below nothing reliable to normalise.
    if (d < -0.999999f)
    {
        // Opposite: any axis perpendicular to `from` is a shortest half turn.
        Vector3 axis = Vector3::Cross(Vector3::Right(), f);
        // When f lies almost along X the first cross product is too small to give an axis, so Y is
        // used.
        if (axis.SqrMagnitude() < 1e-6f)
        {
            axis = Vector3::Cross(Vector3::Up(), f);
        }
        axis.Normalize();
        // The cosine of half of 180 degrees is 0, hence w = 0.
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    const Vector3 c = Vector3::Cross(f, t);
    // This vector points along the half-angle quaternion, so normalising replaces any
    // trigonometry. At 90 degrees the cross product has length 1 and w is 1, and both become
    // 0.7071.
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

Quaternion Quaternion::Inverse(const Quaternion& q)
{
    const float n2 = Dot(q, q);
    if (n2 < Mathf::kEpsilon)
    {
        return Identity();
    }
    // Dividing the conjugate by the squared length gives the true inverse even when q is not of
    // unit length.
    return {-q.x / n2, -q.y / n2, -q.z / n2, q.w / n2};
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t)
{
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t)
{
    // q and -q are the same rotation, so a negative dot means that b's negation is the nearer end
    // point.
    float cosom = Dot(a, b);
    Quaternion end = b;
    if (cosom < 0.0f)
    {
        // Take the short way round.
        cosom = -cosom;
        end = {-b.x, -b.y, -b.z, -b.w};
    }
    float s0 = 1.0f - t;
    float s1 = t;
    // Close to 1 the sine of omega nears zero and the division becomes unstable, so the linear
    // weights set above are kept; over so small an arc they differ little, and Normalize restores
    // the length.
    if (cosom < 0.9995f)
    {
        const float omega = std::acos(cosom);
        const float sinom = std::sin(omega);
        s0 = std::sin((1.0f - t) * omega) / sinom;
        s1 = std::sin(t * omega) / sinom;
    }
    return Normalize(
        {a.x * s0 + end.x * s1, a.y * s0 + end.y * s1, a.z * s0 + end.z * s1, a.w * s0 + end.w * s1});
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t)
{
    t = Mathf::Clamp01(t);
    // Flipping the sign of b's weight takes the short way round, as SlerpUnclamped does by
    // negating its end point. The blend follows the same arc but not at constant angular speed.
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    const float s0 = 1.0f - t;
    const float s1 = t * sign;
    return Normalize({a.x * s0 + b.x * s1, a.y * s0 + b.y * s1, a.z * s0 + b.z * s1, a.w * s0 + b.w * s1});
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta)
{
    const float angle = Angle(from, to);
    // Also avoids dividing by zero below.
    if (angle == 0.0f)
    {
        return to;
    }
    // Capping the fraction at 1 prevents overshoot: 90 degrees apart with a limit of 30 gives t =
    // 1/3.
    return SlerpUnclamped(from, to, std::fmin(1.0f, maxDegreesDelta / angle));
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b)
{
    // atan2 of the relative rotation stays accurate for tiny angles, where acos of the dot does not.
    const Quaternion r = Quaternion{-a.x, -a.y, -a.z, a.w} * b;
    // s and |w| are proportional to the sine and cosine of half the angle, so the inputs' lengths
    // cancel in atan2. The absolute value keeps the result within 0..180 degrees.
    const float s = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    return 2.0f * std::atan2(s, std::fabs(r.w)) * Mathf::kRad2Deg;
}

Quaternion Quaternion::Normalize(const Quaternion& q)
{
    const float mag = std::sqrt(Dot(q, q));
    // Keeps a zero quaternion from being divided by its own length.
    if (mag < Mathf::kEpsilon)
    {
        return Identity();
    }
    return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
}

Vector3 Quaternion::Forward() const
{
    return *this * Vector3::Forward();
}

Vector3 Quaternion::Right() const
{
    return *this * Vector3::Right();
}

Vector3 Quaternion::Up() const
{
    return *this * Vector3::Up();
}

Quaternion operator*(const Quaternion& a, const Quaternion& b)
{
    // The product is not commutative: the result turns by b and then by a.
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vector3 operator*(const Quaternion& q, const Vector3& v)
{
    // Expands q * v * inverse(q) into matrix rows, sharing the doubled products. It holds only for
    // unit q; other lengths would distort the vector.
    const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    return {(1.0f - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
            (xy + wz) * v.x + (1.0f - (xx + zz)) * v.y + (yz - wx) * v.z,
            (xz - wy) * v.x + (yz + wx) * v.y + (1.0f - (xx + yy)) * v.z};
}

bool operator==(const Quaternion& a, const Quaternion& b)
{
    // For unit quaternions the dot is the cosine of half the angle between them. q and -q compare
    // unequal although they rotate alike, because their dot is -1.
    return Quaternion::Dot(a, b) > 1.0f - 1e-6f;
}

}  // namespace engine
