/*
 * Bakes a terrain's layers into one colour texture, mixing one sampled colour per layer by the
 * alphamap weights, and publishes it as a global texture. Stored and SetStored carry the map
 * through serialization as base64 PNG. SetStored does not publish what it loads: OnCreate does
 * that through Regenerate, which has to be called again if the map is replaced later. Building
 * publishes its result directly, and SaveBaseMap writes the current map to a PNG file in the data
 * folder.
 */
#include "levels/TerrainBaseMapExtractor.h"

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "engine/base/Base64.h"
#include "engine/base/DataFolder.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/fx/PngCodec.h"
#include "engine/fx/RenderSettings.h"
#include "engine/fx/Texture2D.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/AssetStore.h"
#include "engine/terrain/Terrain.h"

namespace levels
{

namespace
{

// The colour of a layer's diffuse texture at its pixel (0, 0); false without a readable texture.
bool LayerColour(const engine::TerrainLayer& layer, engine::Color& colour)
{
    if (layer.diffuseTexture.empty())
        return false;
    // A file that cannot be opened yields an empty byte vector, so that case is left to the
    // decoder and the null test after it.
    std::ifstream in(engine::AssetStore::ContentRoot() / layer.diffuseTexture, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::shared_ptr<engine::Texture2D> texture = engine::PngCodec::Decode(bytes);
    if (!texture)
        return false;
    colour = texture->GetPixel(0, 0);
    return true;
}

}  // namespace

void TerrainBaseMapExtractor::Reflect(engine::TypeBuilder<TerrainBaseMapExtractor>& t)
{
    using E = TerrainBaseMapExtractor;
    t.Base<engine::Component>();
    t.Property("baseMap", &E::Stored, &E::SetStored).Tooltip("the baked map, as PNG in base64");
    t.Command("Build Terrain Basemap", &E::BuildTerrainBasemap);
    t.Command("Regenerate", &E::Regenerate);
    t.Command("Save", &E::SaveBaseMap);
}

void TerrainBaseMapExtractor::StoredMap::Reflect(engine::TypeBuilder<StoredMap>& t)
{
    t.Name("levels::TerrainBaseMapExtractor::StoredMap");
    t.Field("name", &StoredMap::name);
    t.Field("png", &StoredMap::png).Tooltip("PNG file bytes in base64");
}

TerrainBaseMapExtractor::StoredMap TerrainBaseMapExtractor::Stored() const
{
    // No map is stored as an empty record, which SetStored turns back into no map.
    if (!baseMap)
        return {};
    return {baseMap->name, engine::Base64::Encode(engine::PngCodec::Encode(*baseMap))};
}

void TerrainBaseMapExtractor::SetStored(const StoredMap& stored)
{
    // The old map is dropped first, so empty or unreadable data ends with no map rather than the
    // previous one.
    baseMap = nullptr;
    if (stored.png.empty())
        return;
    const std::optional<std::vector<uint8_t>> bytes = engine::Base64::Decode(stored.png);
    // Bad base64 and a bad PNG both end as null here and share one error message.
    std::shared_ptr<engine::Texture2D> map = bytes ? engine::PngCodec::Decode(*bytes) : nullptr;
    if (!map)
    {
        engine::Log::Error("Базовая карта \"{0}\" не читается: карты нет", stored.name);
        return;
    }
    map->name = stored.name;
    baseMap = map;
}

void TerrainBaseMapExtractor::OnCreate()
{
    Regenerate();
}

void TerrainBaseMapExtractor::Regenerate()
{
    // The map may be null here, and the null is then passed on as the global texture.
    engine::RenderSettings::SetGlobalTexture(kGlobalName, baseMap);
}

void TerrainBaseMapExtractor::BuildTerrainBasemap(engine::Terrain* terrain)
{
    if (terrain == nullptr)
    {
        engine::Log::Error("Террейн не найден!");
        return;
    }
    const int n = terrain->baseMapResolution;
    // The size divides the alphamap coordinates and its square sets the texel count, so it is
    // checked before either use. Returning here keeps the previous map.
    if (n < 1 || n > engine::Terrain::kMaxResolution)
    {
        engine::Log::Error("Размер базовой карты {0} вне 1..{1}", n, engine::Terrain::kMaxResolution);
        return;
    }
    const int w = terrain->AlphamapWidth();
    const int h = terrain->AlphamapHeight();
    const int layers = terrain->AlphamapLayers();
    const std::vector<float> weights = terrain->GetAlphamaps();

    // Colours start at zero and the loop stops at the first layer without a readable texture, so
    // that layer and the ones after it add nothing to the map.
    std::vector<engine::Color> colours(static_cast<std::size_t>(layers), engine::Color(0, 0, 0, 0));
    for (int k = 0; k < layers; ++k)
        if (!LayerColour(terrain->Layers()[static_cast<std::size_t>(k)],
                         colours[static_cast<std::size_t>(k)]))
            break;

    auto map = std::make_shared<engine::Texture2D>(n, n);
    map->name = terrain->GetGameObject().Name() + "_BaseMap";
    std::vector<engine::Color> texels(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
    for (int y = 0; y < n; ++y)
    {
        // The whole alphamap resampled to n x n; identical to reading n x n cells when it is n x n.
        const int row = static_cast<int>(static_cast<long long>(y) * h / n);
        for (int x = 0; x < n; ++x)
        {
            // Rounds down to a source cell: with w = 512 and n = 256, x = 3 reads column 6. The
            // last x, n - 1, still lands below w, and the 64-bit product cannot overflow.
            const int column = static_cast<int>(static_cast<long long>(x) * w / n);
            // Weights lie row by row with a cell's layers side by side. With w = 4 and 3 layers,
            // row 1, column 2 starts at (4 + 2) * 3 = 18 and uses 18 to 20.
            const std::size_t cell = (static_cast<std::size_t>(row) * static_cast<std::size_t>(w) +
                                      static_cast<std::size_t>(column)) *
                                     static_cast<std::size_t>(layers);
            engine::Color texel(0, 0, 0, 1);
            for (int k = 0; k < layers; ++k)
                texel = texel +
                        colours[static_cast<std::size_t>(k)] * weights[cell + static_cast<std::size_t>(k)];
            texels[static_cast<std::size_t>(y) * static_cast<std::size_t>(n) + static_cast<std::size_t>(x)] =
                texel;
        }
    }
    map->SetPixels(texels);
    map->Apply();
    // The member changes only once the new map is complete. It is a new texture object, so the
    // global has to be set again.
    baseMap = map;
    engine::RenderSettings::SetGlobalTexture(kGlobalName, baseMap);
}

std::string TerrainBaseMapExtractor::FileNameOf(const std::string& textureName)
{
    std::string name;
    for (const char c : textureName)
    {
        // The cast matters where char is signed: bytes of non-ASCII UTF-8 letters would be
        // negative there, count as control characters and turn into underscores.
        const bool reserved = c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' ||
                              c == '<' || c == '>' || c == '|' || static_cast<unsigned char>(c) < 0x20;
        name += reserved ? '_' : c;
    }
    // Dots alone would name the folder itself or its parent.
    if (name.find_first_not_of('.') == std::string::npos)
        name = "_" + name;
    // An empty name also passes the dots test above and becomes _.png, while a/b:c becomes
    // a_b_c.png.
    return name + ".png";
}

void TerrainBaseMapExtractor::SaveBaseMap()
{
    if (!baseMap)
    {
        engine::Log::Error("Базовая карта ещё не создана: сначала Build Terrain Basemap");
        return;
    }
    const std::filesystem::path file = engine::DataFolder::Path() / FileNameOf(baseMap->name);
    if (engine::PngCodec::WriteFile(file, *baseMap))
        engine::Log::Info("Базовая карта сохранена: {0}", file.string());
}

}  // namespace levels
