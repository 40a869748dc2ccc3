// FixedJoint: holds the body rigidly to the connected body (or to the world) in their relative rest pose.
#pragma once

#include "engine/physics/Joint.h"

namespace engine
{

class FixedJoint final : public Joint
{
};

}  // namespace engine
