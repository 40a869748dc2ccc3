// HingeJoint: lets the body turn about one axis through the anchor, optionally within angle limits.
#pragma once

#include "engine/physics/Joint.h"
#include "engine/physics/JointLimits.h"

namespace engine
{

// Angles are those of this body relative to the connected body (or the world) about `axis`, signed as
// Quaternion::AngleAxis, zero at the rest pose.
class HingeJoint final : public Joint
{
public:
    bool useLimits = false;  // keep the angle within `limits`
    JointLimits limits;      // degrees

    float Angle() const;  // degrees in (-180, 180]; 0 while the joint is not active
};

}  // namespace engine
