// JointLimits: the angular range a hinge may turn through.
#pragma once

namespace engine
{

struct JointLimits
{
    float min = 0.0f;  // lowest angle from the rest pose (degrees, -180..0)
    float max = 0.0f;  // highest angle from the rest pose (degrees, 0..180)
};

}  // namespace engine
