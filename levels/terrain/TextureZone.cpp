/*
 * Registers the five settings of a texture band with the reflection system, giving the four
 * profile and weight values their allowed ranges and tooltips.
 */
#include "levels/terrain/TextureZone.h"

#include "engine/reflect/TypeRegistry.h"

namespace levels::RoadBuilder::terrain
{

void TextureZone::Reflect(engine::TypeBuilder<TextureZone>& t)
{
    t.Name("levels::RoadBuilder::terrain::TextureZone");
    t.Field("startPosition", &TextureZone::startPosition)
        .Range(0.0, 1.0)
        .Tooltip("band start across the profile");
    t.Field("endPosition", &TextureZone::endPosition).Range(0.0, 1.0).Tooltip("band end across the profile");
    t.Field("textureIndex", &TextureZone::textureIndex);
    t.Field("strength", &TextureZone::strength).Range(0.0, 1.0).Tooltip("weight at the band's middle");
    // Two fades of 0.5 together fill a band that spans the whole profile, 0 to 1.
    t.Field("edgeSoftness", &TextureZone::edgeSoftness).Range(0.0, 0.5).Tooltip("fade-in width at each side");
}

}  // namespace levels::RoadBuilder::terrain
