// TextureZone: a band across the carved profile painted with one terrain layer.
#pragma once

namespace engine
{
template <class T>
class TypeBuilder;
}  // namespace engine

namespace levels::RoadBuilder::terrain
{

struct TextureZone
{
    float startPosition = 0.0f;  // band start across the profile, 0 left edge .. 1 right edge
    float endPosition = 1.0f;    // band end across the profile, 0..1
    int textureIndex = 0;        // terrain layer painted
    float strength = 1.0f;       // weight at the band's middle, 0..1
    float edgeSoftness = 0.1f;   // profile distance over which the band fades in at each side, 0..0.5

    static void Reflect(engine::TypeBuilder<TextureZone>& t);
};

}  // namespace levels::RoadBuilder::terrain
