// ModifierType: the height profile of a terrain stamp. Its numbering is the terrain tools' own (it differs
// from the road stamps'), and scenes store these numbers.
#pragma once

#include "engine/reflect/EnumBuilder.h"

namespace levels::RoadBuilder::terrain
{

enum class ModifierType : int
{
    Hill = 0,    // curve * height
    Pit = 1,     // curve * -|height|: always down
    Bump = 2,    // sqrt(curve) * height
    Ramp = 3,    // influence * height
    Wave = 4,    // sin(pi * influence) * height
    Custom = 5,  // curve * height
};

inline void Reflect(engine::EnumBuilder<ModifierType>& e)
{
    e.Value("Hill", ModifierType::Hill)
        .Value("Pit", ModifierType::Pit)
        .Value("Bump", ModifierType::Bump)
        .Value("Ramp", ModifierType::Ramp)
        .Value("Wave", ModifierType::Wave)
        .Value("Custom", ModifierType::Custom);
}

}  // namespace levels::RoadBuilder::terrain
