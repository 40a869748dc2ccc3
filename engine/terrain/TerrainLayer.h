// TerrainLayer: one paintable texture layer of a terrain, weighted per alphamap cell.
#pragma once

#include <string>

#include "engine/math/Color.h"

namespace engine
{

template <class T>
class TypeBuilder;

struct TerrainLayer
{
    std::string name;              // what designers call the layer
    std::string diffuseTexture;    // PNG file relative to the content root; empty: no texture
    Color color = Color::White();  // drawn colour of the layer where it has full weight

    static void Reflect(TypeBuilder<TerrainLayer>& t);
};

}  // namespace engine
