#include "game/surfaces/CarEffectsManager.h"

#include "engine/reflect/TypeBuilder.h"

namespace game
{

void CarEffectsManager::Reflect(engine::TypeBuilder<CarEffectsManager>& t)
{
    t.Name("game::CarEffectsManager").Base<engine::Component>();
    t.Field("currentState", &CarEffectsManager::currentState);
}

void CarEffectsManager::SetGrounded(bool grounded)
{
    // Zone states (water, mud, ramp) are left to their zones; only road and air follow the probe.
    if (!grounded && currentState == SurfaceState::Road)
        currentState = SurfaceState::Air;
    else if (grounded && currentState == SurfaceState::Air)
        currentState = SurfaceState::Road;
}

}  // namespace game
