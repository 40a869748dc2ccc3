// SurfaceState: what the car is driving on, as the surface effects see it.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine
{
template <class E>
class EnumBuilder;
}

namespace game
{

enum class SurfaceState : int32_t
{
    Road = 0,
    Water = 1,
    Mud = 2,
    Air = 3,
    Ramp = 4,
};

void Reflect(engine::EnumBuilder<SurfaceState>& e);
std::string_view SurfaceStateName(SurfaceState state);  // the enum name, as logs show it

}  // namespace game
