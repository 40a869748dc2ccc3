/*
 * Describes a layer's name, texture path and colour for reflection, with tooltips saying what the
 * path is relative to and when the colour applies.
 */
#include "engine/terrain/TerrainLayer.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine
{

void TerrainLayer::Reflect(TypeBuilder<TerrainLayer>& t)
{
    t.Name("engine::TerrainLayer");
    t.Field("name", &TerrainLayer::name);
    t.Field("diffuseTexture", &TerrainLayer::diffuseTexture).Tooltip("PNG file relative to the content root");
    t.Field("color", &TerrainLayer::color).Tooltip("drawn colour where the layer has full weight");
}

}  // namespace engine
