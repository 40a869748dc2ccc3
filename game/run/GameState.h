// GameState: the phases of one run that GameManager switches between.
#pragma once

#include <cstdint>

namespace engine
{
template <class E>
class EnumBuilder;
}

namespace game
{

enum class GameState : int32_t
{
    Menu = 0,
    Slingshot = 1,
    Driving = 2,
    Finish = 3,
    Chest = 4,
    MissionChest = 5,
};

void Reflect(engine::EnumBuilder<GameState>& e);

}  // namespace game
