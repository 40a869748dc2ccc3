/*
 * Keeps a square grid of heights and a square grid of layer weights, and turns both into one mesh
 * for drawing and collision. Window writes are checked for place and size before WriteWindow
 * stores them, and version_ rises after each accepted change. Changing a resolution or the layers
 * restarts the grid concerned instead of resampling it. OnEnable repairs loaded grids whose sizes
 * disagree with their resolutions before the mesh is built, because sampling and meshing index the
 * grids without bounds checks.
 */
#include "engine/terrain/Terrain.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>

#include "engine/base/Log.h"
#include "engine/base/WorkerPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/fx/Material.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/physics/MeshCollider.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine
{

namespace
{

constexpr int kShownLayers = 5;  // the splat look draws layer 0 plus four weighted layers

// The lower limit of 2 matters to the rest of the code: positions are divided by r - 1, and both
// sampling and meshing need at least one quad.
bool ResolutionAllowed(int resolution, const char* what)
{
    if (resolution >= Terrain::kMinResolution && resolution <= Terrain::kMaxResolution)
        return true;
    Log::Error("Terrain: {0} resolution {1} is outside {2}..{3}", what, resolution, Terrain::kMinResolution,
               Terrain::kMaxResolution);
    return false;
}

// Writes a window of a row-major grid with `depth` values per cell, clamping to 0..1 and keeping NaN out.
void WriteWindow(std::vector<float>& grid, int gridWidth, int depth, int x, int y, int width, int height,
                 const std::vector<float>& values, const char* what)
{
    bool refused = false;
    const auto rowLength = static_cast<std::size_t>(width) * static_cast<std::size_t>(depth);
    for (int row = 0; row < height; ++row)
    {
        const std::size_t from = static_cast<std::size_t>(row) * rowLength;
        // The window and the size of values must already be checked, since nothing here tests an
        // index. In a grid 32 cells wide with 3 values per cell, a window at x = 4, y = 2 starts
        // at (2 * 32 + 4) * 3 = 204.
        const std::size_t to = (static_cast<std::size_t>(y + row) * static_cast<std::size_t>(gridWidth) +
                                static_cast<std::size_t>(x)) *
                               static_cast<std::size_t>(depth);
        for (std::size_t k = 0; k < rowLength; ++k)
        {
            const float value = values[from + k];
            // NaN has to be caught before the clamp: it compares false with both limits, so
            // std::clamp would hand it back and it would be stored.
            if (std::isnan(value))
            {
                refused = true;
                continue;
            }
            grid[to + k] = std::clamp(value, 0.0f, 1.0f);
        }
    }
    if (refused)
        Log::Warning("Terrain: NaN {0} left their cells unchanged", what);
}

// Copies row by row, with the same offsets as WriteWindow, so the result can be passed back to a
// write of the same window. The caller must have checked the window.
std::vector<float> ReadWindow(const std::vector<float>& grid, int gridWidth, int depth, int x, int y,
                              int width, int height)
{
    const auto rowLength = static_cast<std::size_t>(width) * static_cast<std::size_t>(depth);
    std::vector<float> out(rowLength * static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row)
    {
        const auto first =
            grid.begin() + static_cast<std::ptrdiff_t>(
                               (static_cast<std::size_t>(y + row) * static_cast<std::size_t>(gridWidth) +
                                static_cast<std::size_t>(x)) *
                               static_cast<std::size_t>(depth));
        std::copy(first, first + static_cast<std::ptrdiff_t>(rowLength),
                  out.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(row) * rowLength));
    }
    return out;
}

}  // namespace

void Terrain::Reflect(TypeBuilder<Terrain>& t)
{
    t.Name("engine::Terrain").Base<Component>();
    t.Field("size", &Terrain::size);
    t.Field("baseMapResolution", &Terrain::baseMapResolution);
    // Resolutions and grids are separate fields, so loaded values can disagree;
    // NormaliseLoadedData settles that on enable.
    t.Field("heightmapResolution", &Terrain::heightmapResolution_).Hidden();
    t.Field("heights", &Terrain::heights_).Hidden();
    t.Field("alphamapResolution", &Terrain::alphamapResolution_).Hidden();
    t.Field("layers", &Terrain::layers_);
    t.Field("alphamaps", &Terrain::alphamaps_).Hidden();
}

Terrain* Terrain::ActiveTerrain()
{
    // The full list is gathered on each call and nothing is cached.
    const std::vector<Terrain*> terrains = ActiveTerrains();
    return terrains.empty() ? nullptr : terrains.front();
}

std::vector<Terrain*> Terrain::ActiveTerrains()
{
    std::vector<Terrain*> active;
    for (Terrain* terrain : GameObject::FindAll<Terrain>(false))
        if (terrain->Enabled())
            active.push_back(terrain);
    return active;
}

Vector3 Terrain::GetPosition() const
{
    return GetTransform().Position();
}

// Only the object's position is taken off, so rotation and scale have no effect, and the y of the
// point is ignored. The result is relative to the base; add GetPosition().y for a world height.
float Terrain::SampleHeight(const Vector3& worldPosition) const
{
    const Vector3 local = worldPosition - GetPosition();
    const int r = heightmapResolution_;
    const float last = static_cast<float>(r - 1);
    // With size.x = 1000 and r = 33, a local x of 100 gives column 3.2, so j = 3 and fx = 0.2. A
    // size of zero or less picks column 0 instead of dividing by it.
    const float column = size.x > 0.0f ? std::clamp(local.x / size.x * last, 0.0f, last) : 0.0f;
    const float row = size.z > 0.0f ? std::clamp(local.z / size.z * last, 0.0f, last) : 0.0f;
    // Stopping at r - 2 keeps j + 1 inside the grid. On the far edge of a 33-cell map, column 32
    // becomes j = 31 with fx = 1, which still yields the last cell exactly.
    const int j = std::min(static_cast<int>(column), r - 2);
    const int i = std::min(static_cast<int>(row), r - 2);
    const float fx = column - static_cast<float>(j);
    const float fz = row - static_cast<float>(i);
    auto at = [&](int ii, int jj)
    {
        return heights_[static_cast<std::size_t>(ii) * static_cast<std::size_t>(r) +
                        static_cast<std::size_t>(jj)];
    };
    // Blends along x on the two neighbouring rows, then along z between them; size.y turns the
    // normalised result into metres.
    const float near = at(i, j) + (at(i, j + 1) - at(i, j)) * fx;
    const float far = at(i + 1, j) + (at(i + 1, j + 1) - at(i + 1, j)) * fx;
    return (near + (far - near) * fz) * size.y;
}

bool Terrain::SetHeightmapResolution(int resolution)
{
    if (!ResolutionAllowed(resolution, "heightmap"))
        return false;
    heightmapResolution_ = resolution;
    heights_.assign(static_cast<std::size_t>(resolution) * static_cast<std::size_t>(resolution), 0.0f);
    ++version_;
    return true;
}

bool Terrain::WindowInside(int x, int y, int width, int height, int resolution, const char* what) const
{
    // Subtracting the width from the resolution cannot overflow once width is known to be
    // non-negative, whereas x + width could. On a 33-cell map, x = 30 admits a width of 3 but not
    // 4; an empty window on the edge passes.
    if (x >= 0 && y >= 0 && width >= 0 && height >= 0 && x <= resolution - width && y <= resolution - height)
        return true;
    Log::Error("Terrain: {0} window ({1}, {2}, {3} x {4}) leaves the {5} x {5} map", what, x, y, width,
               height, resolution);
    return false;
}

std::vector<float> Terrain::GetHeights() const
{
    return heights_;
}

std::vector<float> Terrain::GetHeights(int x, int y, int width, int height) const
{
    // An accepted window of zero width or height also returns an empty vector, so emptiness alone
    // does not prove a refusal.
    if (!WindowInside(x, y, width, height, heightmapResolution_, "height"))
        return {};
    return ReadWindow(heights_, heightmapResolution_, 1, x, y, width, height);
}

bool Terrain::SetHeights(int x, int y, int width, int height, const std::vector<float>& values)
{
    if (!WindowInside(x, y, width, height, heightmapResolution_, "height"))
        return false;
    // WriteWindow reads width * height values without looking at the vector's size, so a mismatch
    // must stop here.
    if (values.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    {
        Log::Error("Terrain: {0} heights given for a {1} x {2} window", values.size(), width, height);
        return false;
    }
    WriteWindow(heights_, heightmapResolution_, 1, x, y, width, height, values, "heights");
    // Counts accepted writes, not differences: writing the same heights again raises it too.
    ++version_;
    return true;
}

bool Terrain::SetAlphamapResolution(int resolution)
{
    if (!ResolutionAllowed(resolution, "alphamap"))
        return false;
    alphamapResolution_ = resolution;
    // The by-value parameter takes the layers out before layers_ is assigned, so they survive the
    // round trip while SetLayers resizes the weights and raises the version.
    SetLayers(std::move(layers_));
    return true;
}

void Terrain::SetLayers(std::vector<TerrainLayer> layers)
{
    layers_ = std::move(layers);
    const std::size_t cells =
        static_cast<std::size_t>(alphamapResolution_) * static_cast<std::size_t>(alphamapResolution_);
    alphamaps_.assign(cells * layers_.size(), 0.0f);
    // Weights of one cell lie side by side, so with 3 layers the first layer's entries are 0, 3, 6
    // and so on. Without layers the grid is empty and this loop would write past it.
    if (!layers_.empty())
        for (std::size_t c = 0; c < cells; ++c)
            alphamaps_[c * layers_.size()] = 1.0f;
    ++version_;
}

std::vector<float> Terrain::GetAlphamaps() const
{
    return alphamaps_;
}

std::vector<float> Terrain::GetAlphamaps(int x, int y, int width, int height) const
{
    if (!WindowInside(x, y, width, height, alphamapResolution_, "alphamap"))
        return {};
    return ReadWindow(alphamaps_, alphamapResolution_, AlphamapLayers(), x, y, width, height);
}

bool Terrain::SetAlphamaps(int x, int y, int width, int height, const std::vector<float>& values)
{
    if (!WindowInside(x, y, width, height, alphamapResolution_, "alphamap"))
        return false;
    // A 2 x 2 window with 3 layers needs 12 values. Each is clamped on its own; the weights of a
    // cell are not rescaled to sum to 1.
    const std::size_t expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                                 static_cast<std::size_t>(AlphamapLayers());
    if (values.size() != expected)
    {
        Log::Error("Terrain: {0} weights given for a {1} x {2} window of {3} layers", values.size(), width,
                   height, AlphamapLayers());
        return false;
    }
    WriteWindow(alphamaps_, alphamapResolution_, AlphamapLayers(), x, y, width, height, values, "weights");
    ++version_;
    return true;
}

void Terrain::NormaliseLoadedData()
{
    // A hand-edited or truncated file must not leave grids that disagree with their resolutions.
    const int r = std::clamp(heightmapResolution_, kMinResolution, kMaxResolution);
    const std::size_t heightCount = static_cast<std::size_t>(r) * static_cast<std::size_t>(r);
    if (r != heightmapResolution_ || heights_.size() != heightCount)
    {
        // Logged before the reset, while the loaded count and resolution are still there to
        // report.
        Log::Error("Terrain \"{0}\": {1} heights for resolution {2}; the heightmap restarts flat",
                   GetGameObject().Name(), heights_.size(), heightmapResolution_);
        // r is already clamped, so this call cannot be refused.
        SetHeightmapResolution(r);
    }
    const int a = std::clamp(alphamapResolution_, kMinResolution, kMaxResolution);
    const std::size_t weightCount =
        static_cast<std::size_t>(a) * static_cast<std::size_t>(a) * layers_.size();
    // The expected count includes the layers, so a layer list that no longer fits the weights
    // restarts them as well. The layers themselves are kept.
    if (a != alphamapResolution_ || alphamaps_.size() != weightCount)
    {
        Log::Error(
            "Terrain \"{0}\": {1} weights for a {2} x {2} alphamap of {3} layers; the alphamap restarts",
            GetGameObject().Name(), alphamaps_.size(), alphamapResolution_, layers_.size());
        // Must be set before SetLayers, which sizes the new grid from it.
        alphamapResolution_ = a;
        SetLayers(std::move(layers_));
    }
}

void Terrain::OnEnable()
{
    // Runs in edit mode too, so tools also work on consistent grids; the surface is built in play
    // mode alone.
    NormaliseLoadedData();
    if (Runtime::IsPlaying())
        ShowSurface();
}

MeshPtr Terrain::BuildSurfaceMesh() const
{
    auto mesh = std::make_shared<Mesh>();
    mesh->name = GetGameObject().Name() + "_Surface";
    const int r = heightmapResolution_;
    const auto count = static_cast<std::size_t>(r) * static_cast<std::size_t>(r);
    // Full sizes are set up front so that the worker threads can write by index without moving the
    // buffers.
    mesh->vertices.resize(count);
    mesh->uv.resize(count);
    mesh->colors.resize(count);
    const float last = static_cast<float>(r - 1);
    const int a = alphamapResolution_;
    const int layers = AlphamapLayers();
    // With 3 layers this is 3: weights 1 and 2 are read and the other two channels stay 0. Layers
    // beyond the fifth are not read.
    const int weighted = std::min(layers, kShownLayers);
    // Every row shares the columns' texture coordinate and nearest alphamap column.
    auto nearest = [a](float t)
    {
        // Scales 0..1 to the cells 0..a - 1 and rounds: with a = 32, t = 0.5 gives 15.5 and so
        // cell 16.
        return std::min(static_cast<int>(std::lround(t * static_cast<float>(a - 1))), a - 1);
    };
    std::vector<float> us(static_cast<std::size_t>(r));
    std::vector<int> columns(static_cast<std::size_t>(r));
    for (int j = 0; j < r; ++j)
    {
        us[static_cast<std::size_t>(j)] = static_cast<float>(j) / last;
        columns[static_cast<std::size_t>(j)] = nearest(us[static_cast<std::size_t>(j)]);
    }
    // Rows are independent: a big surface is filled in bands of rows on the helper threads.
    constexpr int kBandRows = 32;
    // Rounds up so that a partial band is counted: 33 rows make 2 bands, the second holding a
    // single row.
    const int bands = (r + kBandRows - 1) / kBandRows;
    const auto fillRows = [&](size_t band)
    {
        const int end = std::min(r, (static_cast<int>(band) + 1) * kBandRows);
        for (int i = static_cast<int>(band) * kBandRows; i < end; ++i)
        {
            const float w = static_cast<float>(i) / last;
            const std::size_t rowStart = static_cast<std::size_t>(nearest(w)) * static_cast<std::size_t>(a);
            for (int j = 0; j < r; ++j)
            {
                const std::size_t v =
                    static_cast<std::size_t>(i) * static_cast<std::size_t>(r) + static_cast<std::size_t>(j);
                const float u = us[static_cast<std::size_t>(j)];
                // Vertices keep the heightmap's order, so v indexes both.
                mesh->vertices[v] = Vector3(size.x * u, heights_[v] * size.y, size.z * w);
                mesh->uv[v] = Vector2(u, w);
                // Steps by whole cells of weights. Without layers this is 0, and the loop below
                // reads nothing.
                const std::size_t cell =
                    (rowStart + static_cast<std::size_t>(columns[static_cast<std::size_t>(j)])) *
                    static_cast<std::size_t>(layers);
                float weight[kShownLayers - 1] = {};
                for (int k = 1; k < weighted; ++k)
                    weight[k - 1] = alphamaps_[cell + static_cast<std::size_t>(k)];
                mesh->colors[v] = Color(weight[0], weight[1], weight[2], weight[3]);
            }
        }
        // The quads between this band's rows and the next: the road builder's winding, faces up.
        const auto width = static_cast<uint32_t>(r);
        // The last row of vertices has no row beyond it to join. With r = 33, the first band makes
        // quad rows 0 to 31 and the second makes none.
        const uint32_t lastQuadRow = static_cast<uint32_t>(std::min(end, r - 1));
        for (uint32_t i = static_cast<uint32_t>(band) * kBandRows; i < lastQuadRow; ++i)
        {
            // The start follows from the row alone, so bands write separate ranges: with r = 33
            // each row takes 32 * 6 = 192 indices. Vertices of the next band are named by number,
            // not read, so the bands may finish in any order.
            uint32_t* index = mesh->triangles.data() + static_cast<std::size_t>(i) * (width - 1) * 6;
            for (uint32_t j = 0; j + 1 < width; ++j)
            {
                const uint32_t here = i * width + j;
                const uint32_t ahead = here + width;
                // The first quad at r = 33 is 0, 33, 1 and 1, 33, 34. Going along +z first and
                // then +x makes the normal point to +y.
                const uint32_t quad[6] = {here, ahead, here + 1, here + 1, ahead, ahead + 1};
                std::copy(quad, quad + 6, index);
                index += 6;
            }
        }
    };
    // Must precede ParallelFor, because fillRows writes through the data pointer.
    mesh->triangles.resize(static_cast<std::size_t>(r - 1) * static_cast<std::size_t>(r - 1) * 6);
    WorkerPool::ParallelFor(static_cast<size_t>(bands), fillRows);
    // A 255 x 255 map has 65025 vertices and keeps 16-bit indices; 256 x 256 has 65536 and needs
    // the wider format here.
    mesh->indexFormat = count > 65535 ? IndexFormat::UInt32 : IndexFormat::UInt16;
    // Needs the finished vertices, so it comes after the parallel fill.
    mesh->RecalculateBounds();
    // No normals and no tangents: the renderer works out the same smooth normals as it uploads the
    // surface, nothing else reads either, and at a level's size they would hold nearly two megabytes.
    mesh->MarkChanged();
    return mesh;
}

// Filter and collider share one mesh, so what is seen and what is hit agree. Components already on
// the object are reused, so enabling again replaces their mesh.
void Terrain::ShowSurface()
{
    MeshPtr mesh = BuildSurfaceMesh();
    GetGameObject().GetOrAddComponent<MeshFilter>()->SetSharedMesh(mesh);
    MeshRenderer* renderer = GetGameObject().GetOrAddComponent<MeshRenderer>();
    // A material already set is left alone, including one made by an earlier enable, whose colours
    // then stay as they were.
    if (renderer->GetMaterial() == nullptr)
    {
        std::shared_ptr<Material> material = Material::Create("Road/Splat");
        // Five colours are pushed whatever the layer count: 2 layers give their own colours
        // followed by three greys.
        for (int k = 0; k < kShownLayers; ++k)
            material->splatColors.push_back(k < AlphamapLayers() ? layers_[static_cast<std::size_t>(k)].color
                                                                 : Color(0.5f, 0.5f, 0.5f, 1.0f));
        renderer->SetMaterial(material);
    }
    GetGameObject().GetOrAddComponent<MeshCollider>()->SetSharedMesh(mesh);
}

}  // namespace engine
