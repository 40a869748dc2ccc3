/*
 * Ties each surface state to its text name, once for reflection and once for a plain lookup. The
 * two lists are separate, so a new state has to be added to both.
 */
#include "game/surfaces/SurfaceState.h"

#include "engine/reflect/EnumBuilder.h"

namespace game
{

void Reflect(engine::EnumBuilder<SurfaceState>& e)
{
    e.Name("game::SurfaceState")
        .Value("Road", SurfaceState::Road)
        .Value("Water", SurfaceState::Water)
        .Value("Mud", SurfaceState::Mud)
        .Value("Air", SurfaceState::Air)
        .Value("Ramp", SurfaceState::Ramp);
}

std::string_view SurfaceStateName(SurfaceState state)
{
    switch (state)
    {
        case SurfaceState::Road:
            return "Road";
        case SurfaceState::Water:
            return "Water";
        case SurfaceState::Mud:
            return "Mud";
        case SurfaceState::Air:
            return "Air";
        case SurfaceState::Ramp:
            return "Ramp";
    }
    // Reached only by a value outside the enumerators, such as 7 cast to SurfaceState.
    return "Unknown";
}

}  // namespace game
