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

}  // namespace game
