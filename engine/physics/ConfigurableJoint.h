// ConfigurableJoint: a joint whose three linear and three angular axes are each locked, limited or free.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/ConfigurableJointMotion.h"
#include "engine/physics/Joint.h"

namespace engine
{

// Axes: X = axis, Y = secondaryAxis (orthogonalised), Z = X x Y, all in the object's local space.
class ConfigurableJoint final : public Joint
{
public:
    Vector3 secondaryAxis = Vector3::Up();  // local Y axis of the joint
    ConfigurableJointMotion xMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion yMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion zMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularXMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularYMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularZMotion = ConfigurableJointMotion::Free;
    float linearLimit = 0.0f;  // travel from the rest position on each limited linear axis, either way (m)
    float lowAngularXLimit = 0.0f;   // lowest turn about X (degrees)
    float highAngularXLimit = 0.0f;  // highest turn about X (degrees)
    float angularYLimit = 0.0f;      // turn about Y, either way (degrees, at most 90)
    float angularZLimit = 0.0f;      // turn about Z, either way (degrees)
};

}  // namespace engine
