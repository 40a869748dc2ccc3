// WheelRadiusLevel: one entry of a suspension's radius table: from this car level on, wheels this big.
#pragma once

#include <cstdint>

namespace engine
{
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

struct WheelRadiusLevel
{
    int32_t level = 1;    // car upgrade level from which the entry applies
    float radius = 0.5f;  // radius of the probing sphere (m)

    static void Reflect(engine::TypeBuilder<WheelRadiusLevel>& t);
};

}  // namespace game
