// FalloffType: how a height stamp fades from its centre to its radius.
#pragma once

#include "engine/reflect/EnumBuilder.h"

namespace levels::RoadBuilder
{

enum class FalloffType : int
{
    Smooth = 0,       // u^2 (3 - 2u)
    Linear = 1,       // u
    Sharp = 2,        // u^2
    Exponential = 3,  // 1 - (1 - u)^3; stored values above 3 use it too
};

inline void Reflect(engine::EnumBuilder<FalloffType>& e)
{
    e.Value("Smooth", FalloffType::Smooth)
        .Value("Linear", FalloffType::Linear)
        .Value("Sharp", FalloffType::Sharp)
        .Value("Exponential", FalloffType::Exponential);
}

}  // namespace levels::RoadBuilder
