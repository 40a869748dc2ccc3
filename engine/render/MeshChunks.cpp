#include "engine/render/MeshChunks.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine
{

Bounds MeshChunks::BoundsOf(const std::vector<Vector3>& vertices, const std::vector<uint32_t>& indices,
                            uint32_t first, uint32_t count)
{
    if (count == 0)
        return Bounds();
    Vector3 min = vertices[indices[first]];
    Vector3 max = min;
    for (uint32_t i = first; i < first + count; ++i)
    {
        min = Vector3::Min(min, vertices[indices[i]]);
        max = Vector3::Max(max, vertices[indices[i]]);
    }
    Bounds bounds;
    bounds.SetMinMax(min, max);
    return bounds;
}

std::vector<MeshChunk> MeshChunks::Build(const std::vector<Vector3>& vertices, std::vector<uint32_t>& indices)
{
    const auto total = static_cast<uint32_t>(indices.size() / 3 * 3);
    const uint32_t triangles = total / 3;
    if (triangles <= 2 * kTrianglesPerChunk)
        return {{BoundsOf(vertices, indices, 0, total), 0, total}};

    const Bounds whole = BoundsOf(vertices, indices, 0, total);
    const Vector3 size = whole.Size();
    const std::array<float, 3> extent = {size.x, size.y, size.z};
    // The two widest axes: a and b.
    int a = 0;
    for (int axis = 1; axis < 3; ++axis)
        if (extent[static_cast<size_t>(axis)] > extent[static_cast<size_t>(a)])
            a = axis;
    int b = a == 0 ? 1 : 0;
    for (int axis = 0; axis < 3; ++axis)
        if (axis != a && extent[static_cast<size_t>(axis)] > extent[static_cast<size_t>(b)])
            b = axis;
    const float wa = std::max(extent[static_cast<size_t>(a)], 1e-6f);
    const float wb = std::max(extent[static_cast<size_t>(b)], 1e-6f);
    const double cells = std::ceil(static_cast<double>(triangles) / kTrianglesPerChunk);
    const int na = std::clamp(static_cast<int>(std::lround(std::sqrt(cells * wa / wb))), 1, 256);
    const int nb = std::clamp(static_cast<int>(std::ceil(cells / na)), 1, 256);

    auto component = [](const Vector3& v, int axis)
    {
        return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
    };
    const Vector3 min = whole.Min();
    std::vector<uint32_t> cellOf(triangles);
    std::vector<uint32_t> counts(static_cast<size_t>(na) * nb + 1, 0);
    for (uint32_t t = 0; t < triangles; ++t)
    {
        const Vector3 c =
            (vertices[indices[3 * t]] + vertices[indices[3 * t + 1]] + vertices[indices[3 * t + 2]]) / 3.0f;
        const int ia =
            std::clamp(static_cast<int>((component(c, a) - component(min, a)) / wa * na), 0, na - 1);
        const int ib =
            std::clamp(static_cast<int>((component(c, b) - component(min, b)) / wb * nb), 0, nb - 1);
        cellOf[t] = static_cast<uint32_t>(ib * na + ia);
        ++counts[cellOf[t] + 1];
    }
    for (size_t i = 1; i < counts.size(); ++i)
        counts[i] += counts[i - 1];  // now the first triangle of each cell

    std::vector<uint32_t> sorted(indices.size());
    std::copy(indices.begin() + total, indices.end(), sorted.begin() + total);  // a stray tail stays last
    std::vector<uint32_t> next(counts.begin(), counts.end() - 1);
    for (uint32_t t = 0; t < triangles; ++t)
    {
        const uint32_t to = next[cellOf[t]]++;
        std::copy_n(indices.begin() + 3 * t, 3, sorted.begin() + 3 * to);
    }
    indices.swap(sorted);

    std::vector<MeshChunk> chunks;
    for (size_t cell = 0; cell + 1 < counts.size(); ++cell)
    {
        const uint32_t first = counts[cell] * 3;
        const uint32_t count = (counts[cell + 1] - counts[cell]) * 3;
        if (count > 0)
            chunks.push_back({BoundsOf(vertices, indices, first, count), first, count});
    }
    return chunks;
}

}  // namespace engine
