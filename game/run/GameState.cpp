/*
 * Registers a name for each GameState enumerator with the reflection builder, so a newly added
 * enumerator needs its own Value entry here.
 */
#include "game/run/GameState.h"

#include "engine/reflect/EnumBuilder.h"

namespace game
{

void Reflect(engine::EnumBuilder<GameState>& e)
{
    e.Name("game::GameState")
        .Value("Menu", GameState::Menu)
        .Value("Slingshot", GameState::Slingshot)
        .Value("Driving", GameState::Driving)
        .Value("Finish", GameState::Finish)
        .Value("Chest", GameState::Chest)
        .Value("MissionChest", GameState::MissionChest);
}

}  // namespace game
