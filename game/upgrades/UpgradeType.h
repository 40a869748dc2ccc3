// UpgradeType: the four upgrade tracks.
#pragma once

#include "engine/reflect/EnumBuilder.h"

namespace game
{

// Names the four upgrade tracks with fixed numbers, and the Reflect overload below gives the type
// registry the same names, so a new track needs both.
enum class UpgradeType : int
{
    Car = 0,
    Rope = 1,
    Income = 2,
    Turbine = 3,
};

inline void Reflect(engine::EnumBuilder<UpgradeType>& e)
{
    e.Name("game::UpgradeType")
        .Value("Car", UpgradeType::Car)
        .Value("Rope", UpgradeType::Rope)
        .Value("Income", UpgradeType::Income)
        .Value("Turbine", UpgradeType::Turbine);
}

}  // namespace game
