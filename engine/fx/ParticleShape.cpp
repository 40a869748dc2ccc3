/*
 * Picks a random start position and a unit direction for a new particle, in the system's local
 * frame. The caller turns both into world space where needed and applies the speed.
 */
#include "engine/fx/ParticleShape.h"

#include <cmath>

#include "engine/base/Random.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine
{

void ParticleShape::Reflect(TypeBuilder<ParticleShape>& t)
{
    t.Name("engine::ParticleShape");
    t.Field("type", &ParticleShape::type);
    t.Field("radius", &ParticleShape::radius);
    t.Field("angle", &ParticleShape::angle).Range(0, 90);
}

void Reflect(EnumBuilder<ParticleShape::Type>& e)
{
    e.Name("engine::ParticleShape.Type");
    e.Value("Point", ParticleShape::Type::Point).Value("Sphere", ParticleShape::Type::Sphere);
    e.Value("Cone", ParticleShape::Type::Cone);
}

void ParticleShape::Sample(Vector3& position, Vector3& direction) const
{
    switch (type)
    {
        case Type::Point:
            position = Vector3::Zero();
            direction = Vector3::Forward();
            return;
        case Type::Sphere:
        {
            const Vector3 p = Random::InsideUnitSphere();
            position = p * radius;
            // Below a length of about 0.00001 the point gives no usable direction, so +Z stands
            // in.
            direction = p.SqrMagnitude() > 1e-10f ? p.Normalized() : Vector3::Forward();
            return;
        }
        case Type::Cone:
        {
            // The spread grows with the distance from the axis, as a cone's surface lines do.
            const Vector2 disc = Random::InsideUnitCircle();
            position = Vector3(disc.x * radius, disc.y * radius, 0.0f);
            const float r = disc.Magnitude();
            // r runs from 0 on the axis to 1 at the rim: with an angle of 25, a point halfway out
            // tilts by 12.5 degrees.
            const float tilt = Mathf::Clamp(angle, 0.0f, 90.0f) * Mathf::kDeg2Rad * r;
            const Vector2 around = r > 1e-6f ? disc / r : Vector2::Zero();
            // The result has unit length, as around is a unit vector; at the centre around is zero
            // and the cosine about 1, which gives +Z.
            direction = Vector3(around.x * std::sin(tilt), around.y * std::sin(tilt), std::cos(tilt));
            return;
        }
    }
}

}  // namespace engine
