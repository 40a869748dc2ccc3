// ConfigurableJointMotion: whether a configurable joint lets one axis move.
#pragma once

namespace engine
{

enum class ConfigurableJointMotion
{
    Locked,   // no motion along or about the axis
    Limited,  // motion within the joint's limit for the axis
    Free,     // unrestricted
};

}  // namespace engine
