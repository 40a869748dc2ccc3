/*
 * Combines a body's collider shapes into one mass distribution. Each Add method appends a part
 * with its volume and its moments per kg; Compute then weights the parts by their share of the
 * total volume, so the result is for 1 kg. Overlapping parts are not merged: the shared space
 * counts once for each.
 */
#include "engine/physics/MassProperties.h"

#include <algorithm>
#include <cmath>

namespace engine
{

namespace
{
constexpr btScalar kPi = btScalar(3.14159265358979);
}

void MassProperties::AddBox(const btTransform& pose, const btVector3& halfExtents)
{
    // A negative extent would otherwise turn the volume, and so the part's weight, negative.
    const btVector3 h = halfExtents.absolute();
    const btVector3 sq = h * h;
    const btScalar third = btScalar(1) / btScalar(3);
    // Half extents 1, 2, 3 give a volume of 48 and a moment about x of (4 + 9) / 3 = 4.33.
    parts_.push_back({pose, btScalar(8) * h.x() * h.y() * h.z(),
                      btVector3(sq.y() + sq.z(), sq.x() + sq.z(), sq.x() + sq.y()) * third});
}

void MassProperties::AddSphere(const btTransform& pose, btScalar radius)
{
    const btScalar r = std::fabs(radius);
    const btScalar moment = btScalar(0.4) * r * r;
    parts_.push_back({pose, btScalar(4) / btScalar(3) * kPi * r * r * r, btVector3(moment, moment, moment)});
}

void MassProperties::AddCapsule(const btTransform& pose, btScalar radius, btScalar cylinderHalfLength,
                                int axis)
{
    const btScalar r = std::fabs(radius);
    const btScalar a = std::fabs(cylinderHalfLength);
    const btScalar cylinderVolume = kPi * r * r * btScalar(2) * a;
    const btScalar capsVolume = btScalar(4) / btScalar(3) * kPi * r * r * r;
    const btScalar volume = cylinderVolume + capsVolume;
    btVector3 unit(0, 0, 0);
    // A zero radius leaves no volume to divide by; the part then keeps zero moments and carries no
    // weight.
    if (volume > 0)
    {
        const btScalar mc = cylinderVolume / volume;  // mass fractions
        const btScalar mh = capsVolume / volume;
        // With a = 0 the cylinder's share vanishes and both moments become the sphere's 0.4 r^2.
        const btScalar axial = mc * r * r / btScalar(2) + mh * btScalar(0.4) * r * r;
        // Two half-spheres, each a + 3r/8 from the centre.
        const btScalar side =
            mc * (r * r / btScalar(4) + (btScalar(2) * a) * (btScalar(2) * a) / btScalar(12)) +
            mh * (a * a + btScalar(0.75) * a * r + btScalar(0.4) * r * r);
        unit = btVector3(side, side, side);
        unit[axis] = axial;
    }
    parts_.push_back({pose, volume, unit});
}

void MassProperties::Compute(btVector3& centerOfMass, btMatrix3x3& principalAxes,
                             btVector3& unitInertia) const
{
    btScalar totalVolume = 0;
    for (const Part& p : parts_)
        totalVolume += p.volume;
    // Negated so that a NaN volume takes this branch too. The moment of a 1 m cube is (1 + 1) / 12
    // = 1/6.
    if (!(totalVolume > 0))
    {
        centerOfMass.setZero();
        principalAxes.setIdentity();
        const btScalar cube = btScalar(1) / btScalar(6);
        unitInertia = btVector3(cube, cube, cube);
        return;
    }

    btVector3 com(0, 0, 0);
    for (const Part& p : parts_)
        com += p.pose.getOrigin() * (p.volume / totalVolume);

    btMatrix3x3 tensor(0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (const Part& p : parts_)
    {
        const btScalar m = p.volume / totalVolume;
        const btMatrix3x3& r = p.pose.getBasis();
        // Scales the columns of r by the moments, then multiplies by its transpose: the part's
        // tensor turned into the body's axes.
        const btMatrix3x3 local = r.scaled(p.unitInertia * m) * r.transpose();
        const btVector3 d = p.pose.getOrigin() - com;
        const btScalar d2 = d.length2();
        // Parallel axis theorem: moves the tensor from the part's centre to the common one. Two
        // equal parts at x = -1 and 1 each add 0 about x and 0.5 about y and z.
        const btMatrix3x3 shift(m * (d2 - d.x() * d.x()), -m * d.x() * d.y(), -m * d.x() * d.z(),  //
                                -m * d.y() * d.x(), m * (d2 - d.y() * d.y()), -m * d.y() * d.z(),  //
                                -m * d.z() * d.x(), -m * d.z() * d.y(), m * (d2 - d.z() * d.z()));
        tensor = tensor + local + shift;
    }

    // Rounding leaves tiny products of inertia on symmetric bodies; they would tilt the axes for nothing.
    const btScalar trace = tensor[0][0] + tensor[1][1] + tensor[2][2];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (i != j && std::fabs(tensor[i][j]) <= trace * btScalar(1e-6))
                tensor[i][j] = 0;

    principalAxes.setIdentity();
    tensor.diagonalize(principalAxes, btScalar(1e-6), 32);
    centerOfMass = com;
    // A very thin body has almost no moment about its long axis; the floor keeps each moment at no
    // less than a millionth of the trace.
    const btScalar floor = trace * btScalar(1e-6);
    unitInertia = btVector3(std::max(tensor[0][0], floor), std::max(tensor[1][1], floor),
                            std::max(tensor[2][2], floor));
}

}  // namespace engine
