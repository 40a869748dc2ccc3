// CarEffectsManager: the car's current surface state. For now it only follows the ground probe (road or
// air); the trigger zones (water, mud, ramp) and their effects come with the surface-effects work.
#pragma once

#include "engine/core/Component.h"
#include "game/surfaces/SurfaceState.h"

namespace engine
{
template <class T>
class TypeBuilder;
}

namespace game
{

class CarEffectsManager : public engine::Component
{
public:
    SurfaceState currentState = SurfaceState::Road;  // the surface the car is on now

    // Called by the car's ground probe every physics step.
    void SetGrounded(bool grounded);
    bool IsInWater() const { return currentState == SurfaceState::Water; }
    SurfaceState CurrentState() const { return currentState; }

    static void Reflect(engine::TypeBuilder<CarEffectsManager>& t);
};

}  // namespace game
