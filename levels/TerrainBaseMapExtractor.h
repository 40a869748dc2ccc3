// TerrainBaseMapExtractor: bakes a low-resolution colour map of a terrain from its layers' colours and
// splat weights, keeps it in its scene, publishes it to every shader as "_TerrainBasemap" and saves it as a
// PNG in the data folder.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine
{
template <class T>
class TypeBuilder;
class Terrain;
class Texture2D;
}  // namespace engine

namespace levels
{

class TerrainBaseMapExtractor : public engine::Component
{
public:
    static constexpr const char* kGlobalName = "_TerrainBasemap";

    static void Reflect(engine::TypeBuilder<TerrainBaseMapExtractor>& t);

    // The baked map as scene files keep it: its name and its PNG bytes in base64, both empty without a map.
    struct StoredMap
    {
        std::string name;
        std::string png;

        static void Reflect(engine::TypeBuilder<StoredMap>& t);
    };

    std::shared_ptr<engine::Texture2D> baseMap;  // the baked map, saved with the scene

    // "Build Terrain Basemap": texel (x, y) sums each textured layer's colour by its weight at the alphamap
    // cell under it (nearest cell over the whole alphamap, whatever its size); layers count until the first
    // one without a texture.
    void BuildTerrainBasemap(engine::Terrain* terrain);
    void Regenerate();   // "Regenerate": publishes the stored map
    void SaveBaseMap();  // "Save": <data folder>/<map name>.png, replacing that file

    StoredMap Stored() const;
    // A map that does not decode is logged and leaves no map.
    void SetStored(const StoredMap& stored);

    // The map's name made safe as one file name inside the data folder.
    static std::string FileNameOf(const std::string& textureName);

protected:
    bool RunsInEditMode() const override { return true; }
    void OnCreate() override;
};

}  // namespace levels
