// ForceMode: how AddForce and its variants turn the given vector into a change of velocity.
#pragma once

namespace engine
{

// Applied at the next simulation step, whose length is dt.
enum class ForceMode
{
    Force,           // newtons (or N m): velocity change = value x dt / mass (torque: inverse inertia)
    Acceleration,    // m/s^2 (or rad/s^2): velocity change = value x dt, mass ignored
    Impulse,         // N s (or N m s): velocity change = value / mass (torque: inverse inertia)
    VelocityChange,  // m/s (or rad/s): added as is, mass ignored
};

}  // namespace engine
