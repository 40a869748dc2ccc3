// BlendMode: how a terrain stamp's height joins the ground under it.
#pragma once

#include "engine/reflect/EnumBuilder.h"

namespace levels::RoadBuilder::terrain
{

enum class BlendMode : int
{
    Add = 0,       // raise by influence * height
    Subtract = 1,  // lower by influence * height
    Set = 2,       // move towards the stamp's own height by influence
    Max = 3,       // the higher of ground and ground + height: a hard-edged plateau
    Min = 4,       // the lower of ground and ground + height
};

inline void Reflect(engine::EnumBuilder<BlendMode>& e)
{
    e.Value("Add", BlendMode::Add)
        .Value("Subtract", BlendMode::Subtract)
        .Value("Set", BlendMode::Set)
        .Value("Max", BlendMode::Max)
        .Value("Min", BlendMode::Min);
}

}  // namespace levels::RoadBuilder::terrain
