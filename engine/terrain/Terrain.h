// Terrain: a heightfield ground with painted texture layers, edited by the level tools and saved with its
// scene; in play mode it shows itself as a splat-coloured mesh and collides through a mesh collider.
//
// Heights are normalised: 0 is the terrain's base (its object's position), 1 is base + size.y. Grids are
// indexed [row = z][column = x]: cell (row i, column j) of an r x r heightmap lies at
// position + (size.x * j / (r - 1), 0, size.z * i / (r - 1)). Windows are row-major, w values per row;
// alphamap windows hold `AlphamapLayers()` weights per cell.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Mesh.h"
#include "engine/math/Vector3.h"
#include "engine/terrain/TerrainLayer.h"

namespace engine
{

template <class T>
class TypeBuilder;

class Terrain : public Component
{
public:
    static constexpr int kMinResolution = 2;
    static constexpr int kMaxResolution = 4097;

    Vector3 size{1000.0f, 600.0f, 1000.0f};  // extent in x, height range y, extent in z (m)
    int baseMapResolution = 256;             // texels per side of the baked base map

    // The first active terrain of the loaded scenes, and all of them, in scene-search order.
    static Terrain* ActiveTerrain();
    static std::vector<Terrain*> ActiveTerrains();

    Vector3 GetPosition() const;  // world position of the base corner
    // Height of the ground above the base at a world point (m); bilinear between the four cells around it,
    // clamped to the edge outside the terrain.
    float SampleHeight(const Vector3& worldPosition) const;

    int HeightmapResolution() const { return heightmapResolution_; }
    // Resizes the heightmap to r x r cells, all at height 0; false (logged) outside 2..4097.
    bool SetHeightmapResolution(int resolution);
    std::vector<float> GetHeights() const;
    // Empty (logged) when the window leaves the map.
    std::vector<float> GetHeights(int x, int y, int width, int height) const;
    // Values are clamped to 0..1; a NaN value leaves its cell as it was (one warning per write). False
    // (logged, nothing written) when the window leaves the map or the value count does not match.
    bool SetHeights(int x, int y, int width, int height, const std::vector<float>& values);

    int AlphamapWidth() const { return alphamapResolution_; }
    int AlphamapHeight() const { return alphamapResolution_; }
    int AlphamapLayers() const { return static_cast<int>(layers_.size()); }
    // Resizes the alphamap to r x r cells with the whole weight on layer 0; false (logged) outside 2..4097.
    bool SetAlphamapResolution(int resolution);
    const std::vector<TerrainLayer>& Layers() const { return layers_; }
    // Replaces the layers; the alphamap restarts with the whole weight on layer 0.
    void SetLayers(std::vector<TerrainLayer> layers);
    std::vector<float> GetAlphamaps() const;
    std::vector<float> GetAlphamaps(int x, int y, int width, int height) const;
    // Weights are clamped to 0..1 with NaN refused as for heights.
    bool SetAlphamaps(int x, int y, int width, int height, const std::vector<float>& values);

    // Rises with every change of heights, weights or layers.
    uint64_t Version() const { return version_; }

    // The shown mesh: one vertex per heightmap cell in the object's frame, vertex colours R, G, B, A the
    // weights of layers 1-4 (layer 0 is what remains), taken from the nearest alphamap cell.
    MeshPtr BuildSurfaceMesh() const;

    static void Reflect(TypeBuilder<Terrain>& t);

protected:
    bool RunsInEditMode() const override { return true; }
    void OnEnable() override;

private:
    bool WindowInside(int x, int y, int width, int height, int resolution, const char* what) const;
    void NormaliseLoadedData();
    void ShowSurface();

    int heightmapResolution_ = 33;
    std::vector<float> heights_ = std::vector<float>(33 * 33, 0.0f);
    int alphamapResolution_ = 32;
    std::vector<TerrainLayer> layers_;
    std::vector<float> alphamaps_;  // rows x columns x layers
    uint64_t version_ = 1;
};

}  // namespace engine
