// HeightBlendMode: how the road builder combines the heights of overlapping height stamps.
#pragma once

#include "engine/reflect/EnumBuilder.h"

namespace levels::RoadBuilder
{

enum class HeightBlendMode : int
{
    Additive = 0,     // the sum of every stamp
    Max = 1,          // the highest raise plus the deepest dip
    SmoothBlend = 2,  // the same rule as Max; kept as its own value because scenes store it
};

inline void Reflect(engine::EnumBuilder<HeightBlendMode>& e)
{
    e.Value("Additive", HeightBlendMode::Additive)
        .Value("Max", HeightBlendMode::Max)
        .Value("SmoothBlend", HeightBlendMode::SmoothBlend);
}

}  // namespace levels::RoadBuilder
