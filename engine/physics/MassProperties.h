// MassProperties: the mass distribution of a body's colliders (uniform density): centre of mass and inertia.
// Internal to engine/physics: it includes Bullet, which nothing outside this folder may.
#pragma once

#include <vector>

#include "engine/physics/BulletHeaders.h"

namespace engine
{

class MassProperties
{
public:
    // Poses are relative to the body's object pose; sizes are already scaled.
    void AddBox(const btTransform& pose, const btVector3& halfExtents);
    void AddSphere(const btTransform& pose, btScalar radius);
    // cylinderHalfLength: half the distance between the cap centres; axis 0 = X, 1 = Y, 2 = Z.
    void AddCapsule(const btTransform& pose, btScalar radius, btScalar cylinderHalfLength, int axis);

    // For a body of 1 kg: the centre of mass, the principal axes (columns) and moments about them. A body
    // without volume gets the moments of a 1 m cube.
    void Compute(btVector3& centerOfMass, btMatrix3x3& principalAxes, btVector3& unitInertia) const;

private:
    struct Part
    {
        btTransform pose;
        btScalar volume;
        btVector3 unitInertia;  // per kg, about the part's centre in its own axes
    };
    std::vector<Part> parts_;
};

}  // namespace engine
