// ParticleShape: where a particle system emits from and in which direction new particles start.
#pragma once

#include "engine/math/Vector3.h"

namespace engine
{

template <class T>
class TypeBuilder;
template <class E>
class EnumBuilder;

struct ParticleShape
{
    enum class Type
    {
        Point,   // at the origin, along +Z
        Sphere,  // inside the radius, away from the centre
        Cone,    // from a disc of the radius, spreading up to the angle from +Z
    };

    Type type = Type::Cone;
    float radius = 1.0f;  // (m)
    float angle = 25.0f;  // cone half-angle (degrees)

    // A start position and unit direction in the system's local frame; draws from the global Random.
    void Sample(Vector3& position, Vector3& direction) const;

    static void Reflect(TypeBuilder<ParticleShape>& t);
};

void Reflect(EnumBuilder<ParticleShape::Type>& e);

}  // namespace engine
