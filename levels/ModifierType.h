// ModifierType: the shape a height stamp gives to its falloff.
#pragma once

#include "engine/reflect/EnumBuilder.h"

namespace levels::RoadBuilder
{

enum class ModifierType : int
{
    Hill = 0,    // +u
    Pit = 1,     // -u
    Bump = 2,    // sqrt(u)
    Wave = 3,    // sin(3.14159 u)
    Custom = 4,  // the stamp's own curve; stored values above 4 use it too
};

inline void Reflect(engine::EnumBuilder<ModifierType>& e)
{
    e.Value("Hill", ModifierType::Hill)
        .Value("Pit", ModifierType::Pit)
        .Value("Bump", ModifierType::Bump)
        .Value("Wave", ModifierType::Wave)
        .Value("Custom", ModifierType::Custom);
}

}  // namespace levels::RoadBuilder
