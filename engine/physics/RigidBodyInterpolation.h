// RigidBodyInterpolation: how a renderer may smooth a body's pose between physics steps.
#pragma once

namespace engine
{

enum class RigidBodyInterpolation
{
    None,
    Interpolate,  // between the last two steps
    Extrapolate,  // ahead from the last step's velocity
};

}  // namespace engine
