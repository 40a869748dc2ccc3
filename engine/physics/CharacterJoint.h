// CharacterJoint: a ball joint with a twist range about `axis` and a swing cone, for ragdoll limbs.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/Joint.h"

namespace engine
{

class CharacterJoint final : public Joint
{
public:
    Vector3 swingAxis = Vector3::Up();  // local axis of the first swing limit (orthogonalised against axis)
    float lowTwistLimit = -20.0f;       // lowest twist about axis (degrees)
    float highTwistLimit = 70.0f;       // highest twist about axis (degrees)
    float swing1Limit = 40.0f;          // swing about swingAxis, either way (degrees)
    float swing2Limit = 40.0f;          // swing about axis x swingAxis, either way (degrees)
};

}  // namespace engine
