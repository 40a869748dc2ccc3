// Particle: one live particle of a particle system, as read and written by game code.
#pragma once

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine
{

// Positions and velocities are in the system's simulation space (its local space or the world).
struct Particle
{
    Vector3 position;
    Vector3 velocity;         // (m/s)
    Vector3 rotation;         // Euler degrees, applied Z, then X, then Y
    Vector3 angularVelocity;  // (degrees/s) per Euler axis
    float startSize = 1.0f;   // the drawn size (m)
    Color startColor = Color::White();
    float startLifetime = 1.0f;      // (s)
    float remainingLifetime = 1.0f;  // (s); written as 0 or less, the particle is dropped
};

}  // namespace engine
