// PhysicsMaterial: surface properties of a collider used by its contacts.
#pragma once

namespace engine
{

// Two touching colliders use the average of their values.
struct PhysicsMaterial
{
    float friction = 0.6f;    // Coulomb coefficient, static and sliding (0 = ice)
    float bounciness = 0.0f;  // restitution 0..1 (1 = no energy lost)
};

}  // namespace engine
