// ModifierShape: the footprint of a terrain stamp.
#pragma once

#include "engine/reflect/EnumBuilder.h"

namespace levels::RoadBuilder::terrain
{

enum class ModifierShape : int
{
    Circular = 0,  // distance / radius
    Square = 1,    // largest axis offset / radius
    Ellipse = 2,   // axes sizeX and sizeZ
    Line = 3,      // sizeX wide across, radius long along the stamp's forward
};

inline void Reflect(engine::EnumBuilder<ModifierShape>& e)
{
    e.Value("Circular", ModifierShape::Circular)
        .Value("Square", ModifierShape::Square)
        .Value("Ellipse", ModifierShape::Ellipse)
        .Value("Line", ModifierShape::Line);
}

}  // namespace levels::RoadBuilder::terrain
