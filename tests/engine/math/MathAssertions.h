// Tolerance comparisons for math types, so a failure prints both values.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine
{

// Lives in the same namespace as Vector3 so that GoogleTest finds it by argument-dependent lookup
// and prints components instead of raw bytes.
inline std::ostream& operator<<(std::ostream& os, const Vector3& v)
{
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

inline std::ostream& operator<<(std::ostream& os, const Quaternion& q)
{
    return os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}

// Compares each component separately, so the distance between the points may slightly exceed the
// tolerance. A NaN component makes its comparison false and therefore counts as a failure.
inline testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f)
{
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance)
    {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << actual << " is not within " << tolerance << " of " << expected;
}

// Same rotation (q and -q are the same rotation) within `degrees`.
inline testing::AssertionResult SameRotation(const Quaternion& actual, const Quaternion& expected,
                                             float degrees = 1e-3f)
{
    // Comparing the angle, not the components, lets q and -q match.
    const float angle = Quaternion::Angle(actual, expected);
    // Written so that a NaN angle falls through to the failure below.
    if (angle <= degrees)
    {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << actual << " differs from " << expected << " by " << angle << " degrees";
}

}  // namespace engine
