/*
 * Registers the layer before the terrain, whose reflected fields include a list of layers.
 */
#include "engine/terrain/TerrainTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainLayer.h"

namespace engine
{

void RegisterTerrainTypes()
{
    TypeRegistry::Register<TerrainLayer>();
    TypeRegistry::Register<Terrain>();
}

}  // namespace engine
