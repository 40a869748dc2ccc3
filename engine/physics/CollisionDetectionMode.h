// CollisionDetectionMode: whether a rigid body sweeps its motion so that it cannot tunnel through thin
// geometry.
#pragma once

namespace engine
{

enum class CollisionDetectionMode
{
    Discrete,           // contacts at the start of each step only
    Continuous,         // swept against static geometry when moving fast
    ContinuousDynamic,  // swept against static and other bodies when moving fast
};

}  // namespace engine
