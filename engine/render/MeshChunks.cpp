#include "engine/render/MeshChunks.h"

#include "engine/base/WorkerPool.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <optional>

namespace engine
{

namespace
{

// A mesh of `columns` x `rows` vertices, row by row, each quad of four neighbours covered by two
// triangles; `quadOf` holds the quad (row * (columns - 1) + column) of every triangle.
struct GridShape
{
    uint32_t columns = 0;
    uint32_t rows = 0;
    int orientation = 0;  // sign of every triangle's area in (column, row) coordinates
    std::vector<uint32_t> quadOf;
};

int Orientation(int64_t c0, int64_t r0, int64_t c1, int64_t r1, int64_t c2, int64_t r2)
{
    const int64_t cross = (c1 - c0) * (r2 - r0) - (r1 - r0) * (c2 - c0);
    return cross > 0 ? 1 : (cross < 0 ? -1 : 0);
}

bool FitsGrid(size_t vertexCount, const std::vector<uint32_t>& indices, uint32_t total, uint32_t columns,
              GridShape& grid)
{
    if (columns < 2 || vertexCount % columns != 0)
        return false;
    const auto rows = static_cast<uint32_t>(vertexCount / columns);
    if (rows < 2 || static_cast<uint64_t>(columns - 1) * (rows - 1) * 6 != total)
        return false;
    grid.columns = columns;
    grid.rows = rows;
    grid.orientation = 0;
    const uint32_t triangles = total / 3;
    grid.quadOf.assign(triangles, 0);
    // Each triangle's quad, the corner it leaves out and its winding are its own: found in pieces on the
    // helper threads; then, in order, that no quad is covered twice and every winding is the same.
    std::vector<uint8_t> leftOf(triangles, 0);
    std::vector<int8_t> orientationOf(triangles, 0);
    constexpr uint32_t kPiece = 8192;  // triangles
    std::atomic<bool> fits{true};
    WorkerPool::ParallelFor(
        (triangles + kPiece - 1) / kPiece,
        [&](size_t piece)
        {
            const auto begin = static_cast<uint32_t>(piece * kPiece);
            const uint32_t end = std::min(triangles, begin + kPiece);
            for (uint32_t t = begin; t < end && fits.load(std::memory_order_relaxed); ++t)
            {
                std::array<uint32_t, 3> v = {indices[3 * t], indices[3 * t + 1], indices[3 * t + 2]};
                std::array<uint32_t, 3> sorted = v;
                std::sort(sorted.begin(), sorted.end());
                // The triangle without the quad's first corner starts one past it.
                const uint32_t q = sorted[1] == sorted[0] + columns - 1 && sorted[2] == sorted[0] + columns
                                       ? sorted[0] - 1
                                       : sorted[0];
                const uint32_t row = q / columns;
                const uint32_t column = q % columns;
                if ((sorted[0] == 0 && q != 0) || row + 1 >= rows || column + 1 >= columns)
                {
                    fits = false;
                    return;
                }
                const std::array<uint32_t, 4> corners = {q, q + 1, q + columns, q + columns + 1};
                uint8_t used = 0;
                for (uint32_t index : v)
                {
                    const auto at = std::find(corners.begin(), corners.end(), index);
                    if (at == corners.end())
                    {
                        fits = false;
                        return;
                    }
                    used |= static_cast<uint8_t>(1u << (at - corners.begin()));
                }
                const auto left = static_cast<uint8_t>(~used & 0xF);
                if (left != 1 && left != 2 && left != 4 && left != 8)
                {
                    fits = false;  // a repeated vertex
                    return;
                }
                grid.quadOf[t] = row * (columns - 1) + column;
                leftOf[t] = left;
                orientationOf[t] =
                    static_cast<int8_t>(Orientation(v[0] % columns, v[0] / columns, v[1] % columns,
                                                    v[1] / columns, v[2] % columns, v[2] / columns));
            }
        });
    if (!fits)
        return false;
    std::vector<uint8_t> missing(static_cast<size_t>(columns - 1) * (rows - 1), 0);  // corners left out
    for (uint32_t t = 0; t < triangles; ++t)
    {
        const uint32_t quad = grid.quadOf[t];
        if (missing[quad] & leftOf[t])
            return false;  // the same triangle twice
        missing[quad] |= leftOf[t];
        if (grid.orientation != 0 && orientationOf[t] != grid.orientation)
            return false;
        grid.orientation = orientationOf[t];
    }
    // Two triangles tile their quad only when the corners they leave out are diagonal to each other.
    return std::all_of(missing.begin(), missing.end(), [](uint8_t m) { return m == 0b1001 || m == 0b0110; });
}

std::optional<GridShape> FindGrid(size_t vertexCount, const std::vector<uint32_t>& indices, uint32_t total)
{
    if (total < 6)
        return std::nullopt;
    // The first triangle spans one row: its indices lie a row length, or one more, apart.
    const uint32_t lo = std::min({indices[0], indices[1], indices[2]});
    const uint32_t hi = std::max({indices[0], indices[1], indices[2]});
    GridShape grid;
    for (uint32_t columns : {hi - lo, hi - lo - 1})
        if (hi > lo && FitsGrid(vertexCount, indices, total, columns, grid))
            return grid;
    return std::nullopt;
}

// Grid lines strictly inside a..b, every `step`, none closer than `step` to b.
std::vector<uint32_t> InnerLines(uint32_t a, uint32_t b, uint32_t step)
{
    std::vector<uint32_t> lines;
    for (uint32_t x = a + step; x + step <= b; x += step)
        lines.push_back(x);
    return lines;
}

struct Cell
{
    uint32_t row;
    uint32_t column;
};

float Channel(const Color& color, size_t k)
{
    return k == 0 ? color.r : (k == 1 ? color.g : (k == 2 ? color.b : color.a));
}

// Lines strictly inside a..b, each as far from the last as `longest` allows while every vertex between
// them, on every line across from `from` to `to`, keeps the tolerances against the straight mix of the
// two lines' vertices: where normals or colours change, the lines stay close.
std::vector<uint32_t> FittedLines(const GridShape& grid, bool rowLines, uint32_t a, uint32_t b, uint32_t from,
                                  uint32_t to, uint32_t longest, std::span<const Vector3> normals,
                                  std::span<const Color> colors, float normalTolerance, float colorTolerance)
{
    auto at = [&](uint32_t line, uint32_t across)
    {
        return rowLines ? line * grid.columns + across : across * grid.columns + line;
    };
    auto fits = [&](uint32_t lo, uint32_t hi)
    {
        for (uint32_t across = from; across <= to; ++across)
            for (uint32_t line = lo + 1; line < hi; ++line)
            {
                const float t = static_cast<float>(line - lo) / static_cast<float>(hi - lo);
                const size_t v = at(line, across), p = at(lo, across), q = at(hi, across);
                if (!normals.empty() &&
                    (normals[v] - (normals[p] * (1.0f - t) + normals[q] * t)).Magnitude() > normalTolerance)
                    return false;
                if (!colors.empty())
                    for (size_t k = 0; k < 4; ++k)
                        if (std::abs(Channel(colors[v], k) - (Channel(colors[p], k) * (1.0f - t) +
                                                              Channel(colors[q], k) * t)) > colorTolerance)
                            return false;
            }
        return true;
    };
    std::vector<uint32_t> lines;
    for (uint32_t last = a; last < b;)
    {
        uint32_t next = last + 1;
        for (uint32_t gap = std::min(longest, b - last); gap > 1; --gap)
            if (fits(last, last + gap))
            {
                next = last + gap;
                break;
            }
        if (next < b)
            lines.push_back(next);
        last = next;
    }
    return lines;
}

// Joins two parallel lines of grid points, each in order along the line, with triangles that each have two
// corners on one line and one on the other: the strip between them without a gap or an overlap.
template <class EmitFn>
void Zip(const std::vector<Cell>& outer, const std::vector<Cell>& inner, bool alongRow, EmitFn emit)
{
    auto at = [alongRow](const Cell& c)
    {
        return alongRow ? c.column : c.row;
    };
    size_t i = 0;
    size_t j = 0;
    while (i + 1 < outer.size() || j + 1 < inner.size())
    {
        const bool stepOuter =
            j + 1 >= inner.size() || (i + 1 < outer.size() && at(outer[i + 1]) <= at(inner[j + 1]));
        if (stepOuter)
        {
            emit(outer[i], outer[i + 1], inner[j]);
            ++i;
        }
        else
        {
            emit(outer[i], inner[j + 1], inner[j]);
            ++j;
        }
    }
}

// The coarse triangles of the chunk of rows r0..r1 and columns c0..c1 (grid lines): every line of its
// outline at full detail, the given rows and columns inside (at least one of each); the ring between the
// two zipped side by side.
std::vector<uint32_t> CoarseBlock(const GridShape& grid, uint32_t r0, uint32_t r1, uint32_t c0, uint32_t c1,
                                  const std::vector<uint32_t>& rows, const std::vector<uint32_t>& columns)
{
    std::vector<uint32_t> indices;
    auto emit = [&](Cell a, Cell b, Cell c)
    {
        if (Orientation(a.column, a.row, b.column, b.row, c.column, c.row) != grid.orientation)
            std::swap(b, c);
        for (const Cell& cell : {a, b, c})
            indices.push_back(cell.row * grid.columns + cell.column);
    };
    for (size_t i = 0; i + 1 < rows.size(); ++i)
        for (size_t j = 0; j + 1 < columns.size(); ++j)
        {
            const Cell a{rows[i], columns[j]}, b{rows[i], columns[j + 1]};
            const Cell c{rows[i + 1], columns[j]}, d{rows[i + 1], columns[j + 1]};
            emit(a, b, d);
            emit(a, d, c);
        }
    std::vector<Cell> outer, inner;
    auto side = [&](bool alongRow, uint32_t line, uint32_t from, uint32_t to, uint32_t innerLine,
                    const std::vector<uint32_t>& innerSpan)
    {
        outer.clear();
        inner.clear();
        for (uint32_t x = from; x <= to; ++x)
            outer.push_back(alongRow ? Cell{line, x} : Cell{x, line});
        for (uint32_t x : innerSpan)
            inner.push_back(alongRow ? Cell{innerLine, x} : Cell{x, innerLine});
        Zip(outer, inner, alongRow, emit);
    };
    side(true, r0, c0, c1, rows.front(), columns);
    side(true, r1, c0, c1, rows.back(), columns);
    side(false, c0, r0, r1, columns.front(), rows);
    side(false, c1, r0, r1, columns.back(), rows);
    return indices;
}

struct LevelError
{
    double position = 0.0;
    double normal = 0.0;
    double color = 0.0;
};

// Position, normal and colour of every vertex side by side, zero where the mesh has none.
using Attributes = std::array<float, 10>;

std::vector<Attributes> AttributesOf(const std::vector<Vector3>& vertices, std::span<const Vector3> normals,
                                     std::span<const Color> colors)
{
    std::vector<Attributes> out(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i)
    {
        const Vector3& p = vertices[i];
        const Vector3 n = normals.empty() ? Vector3::Zero() : normals[i];
        const Color c = colors.empty() ? Color::Clear() : colors[i];
        out[i] = {p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b, c.a};
    }
    return out;
}

// How far the chunk's own vertices lie from the coarse triangles over them (each vertex is covered by
// one triangle, or by two on their shared edge).
// Rounded towards minus and plus infinity; d > 0.
int64_t FloorDiv(int64_t n, int64_t d)
{
    return n >= 0 ? n / d : -((-n + d - 1) / d);
}

int64_t CeilDiv(int64_t n, int64_t d)
{
    return n >= 0 ? (n + d - 1) / d : -(-n / d);
}

// The farthest every vertex of the grid under the coarse triangles lies off them. Normal and colour stop
// growing once either passes its tolerance: past that only that they passed matters, and the position is
// what costs.
LevelError Measure(const GridShape& grid, const std::vector<uint32_t>& coarse,
                   const std::vector<Attributes>& attributes, bool hasNormals, bool hasColors)
{
    LevelError error;
    double position = 0.0;  // squared: the root of the largest is the largest root
    bool shading = hasNormals || hasColors;
    for (size_t t = 0; t + 2 < coarse.size(); t += 3)
    {
        const uint32_t v[3] = {coarse[t], coarse[t + 1], coarse[t + 2]};
        int64_t c[3], r[3];
        for (int k = 0; k < 3; ++k)
        {
            c[k] = v[k] % grid.columns;
            r[k] = v[k] / grid.columns;
        }
        const int64_t area = (c[1] - c[0]) * (r[2] - r[0]) - (r[1] - r[0]) * (c[2] - c[0]);
        if (area == 0)
            continue;
        const Attributes& a0 = attributes[v[0]];
        const Attributes& a1 = attributes[v[1]];
        const Attributes& a2 = attributes[v[2]];
        double e1[10], e2[10];  // the edges from the first corner, as each vertex's difference would round
        bool edges = false;     // worked out at the first vertex inside: most small triangles have none
        const int64_t sign = area > 0 ? 1 : -1;
        const int64_t rowMin = std::min({r[0], r[1], r[2]}), rowMax = std::max({r[0], r[1], r[2]});
        const int64_t columnMin = std::min({c[0], c[1], c[2]}), columnMax = std::max({c[0], c[1], c[2]});
        for (int64_t row = rowMin; row <= rowMax; ++row)
        {
            // Each sub-area is linear in the column: w = slope * column + at0. Inside (edges included)
            // where every one has the sign of the area or is zero, an exact run of columns.
            const int64_t slope[3] = {r[1] - r[2], r[2] - r[0], r[0] - r[1]};
            int64_t at0[3] = {c[1] * (r[2] - row) - c[2] * (r[1] - row),
                              c[2] * (r[0] - row) - c[0] * (r[2] - row), 0};
            at0[2] = area - at0[0] - at0[1];
            int64_t lo = columnMin, hi = columnMax;
            for (int k = 0; k < 3; ++k)
            {
                const int64_t a = sign * slope[k], b = sign * at0[k];  // a * column + b >= 0
                if (a > 0)
                    lo = std::max(lo, CeilDiv(-b, a));
                else if (a < 0)
                    hi = std::min(hi, FloorDiv(b, -a));
                else if (b < 0)
                    hi = lo - 1;
            }
            const bool cornerRow = row == r[0] || row == r[1] || row == r[2];
            const Attributes* line = attributes.data() + static_cast<size_t>(row) * grid.columns;
            for (int64_t column = lo; column <= hi; ++column)
            {
                // Barycentric weights from the sub-areas, exact in integers.
                const int64_t w0 = slope[0] * column + at0[0];
                const int64_t w1 = slope[1] * column + at0[1];
                const int64_t w2 = area - w0 - w1;
                if (cornerRow && (w0 == area || w1 == area || w2 == area))
                    continue;  // a corner: exact
                if (!edges)
                {
                    // Normals and colours only while they are still weighed: that never starts again.
                    for (size_t k = 0; k < (shading ? 10u : 3u); ++k)
                    {
                        e1[k] = a1[k] - a0[k];
                        e2[k] = a2[k] - a0[k];
                    }
                    edges = true;
                }
                const double b1 = static_cast<double>(w1) / static_cast<double>(area);
                const double b2 = static_cast<double>(w2) / static_cast<double>(area);
                const Attributes& x = line[column];
                // About the first corner: small numbers, little rounding.
                auto off = [&](size_t k)
                {
                    return (x[k] - a0[k]) - (b1 * e1[k] + b2 * e2[k]);
                };
                const double d0 = off(0), d1 = off(1), d2 = off(2);
                position = std::max(position, d0 * d0 + d1 * d1 + d2 * d2);
                if (!shading)
                    continue;
                if (hasNormals)
                {
                    const double n0 = off(3), n1 = off(4), n2 = off(5);
                    error.normal = std::max(error.normal, std::sqrt(n0 * n0 + n1 * n1 + n2 * n2));
                }
                if (hasColors)
                    for (size_t k = 6; k < 10; ++k)
                        error.color = std::max(error.color, std::abs(off(k)));
                shading = error.normal <= MeshChunks::kNormalTolerance &&
                          error.color <= MeshChunks::kColorTolerance;
            }
        }
    }
    error.position = std::sqrt(position);
    return error;
}

}  // namespace

Bounds MeshChunks::BoundsOf(const std::vector<Vector3>& vertices, const std::vector<uint32_t>& indices,
                            uint32_t first, uint32_t count)
{
    if (count == 0)
        return Bounds();
    Vector3 min = vertices[indices[first]];
    Vector3 max = min;
    for (uint32_t i = first; i < first + count; ++i)
    {
        // As Vector3::Min and Max, written out: a call per vertex and axis was most of the cost.
        const Vector3& v = vertices[indices[i]];
        min = {std::fmin(min.x, v.x), std::fmin(min.y, v.y), std::fmin(min.z, v.z)};
        max = {std::fmax(max.x, v.x), std::fmax(max.y, v.y), std::fmax(max.z, v.z)};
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

    std::vector<uint32_t> cellOf(triangles);
    std::vector<uint32_t> counts;
    if (const std::optional<GridShape> grid = FindGrid(vertices.size(), indices, total))
    {
        const uint32_t quadColumns = grid->columns - 1;
        const uint32_t blocksPerRow = (quadColumns + kGridBlock - 1) / kGridBlock;
        const uint32_t blockRows = (grid->rows - 1 + kGridBlock - 1) / kGridBlock;
        counts.assign(static_cast<size_t>(blocksPerRow) * blockRows + 1, 0);
        for (uint32_t t = 0; t < triangles; ++t)
        {
            const uint32_t quad = grid->quadOf[t];
            cellOf[t] = quad / quadColumns / kGridBlock * blocksPerRow + quad % quadColumns / kGridBlock;
            ++counts[cellOf[t] + 1];
        }
    }
    else
        CountCells(vertices, indices, triangles, cellOf, counts);
    return Gather(vertices, indices, total, cellOf, counts);
}

void MeshChunks::CountCells(const std::vector<Vector3>& vertices, const std::vector<uint32_t>& indices,
                            uint32_t triangles, std::vector<uint32_t>& cellOf, std::vector<uint32_t>& counts)
{
    const uint32_t total = triangles * 3;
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
    counts.assign(static_cast<size_t>(na) * nb + 1, 0);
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
}

std::vector<MeshChunk> MeshChunks::Gather(const std::vector<Vector3>& vertices,
                                          std::vector<uint32_t>& indices, uint32_t total,
                                          const std::vector<uint32_t>& cellOf, std::vector<uint32_t>& counts)
{
    const uint32_t triangles = total / 3;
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
            chunks.push_back({Bounds(), first, count});
    }
    WorkerPool::ParallelFor(
        chunks.size(),
        [&](size_t i) { chunks[i].bounds = BoundsOf(vertices, indices, chunks[i].first, chunks[i].count); });
    return chunks;
}

std::vector<uint32_t> MeshChunks::Renumber(std::vector<uint32_t>& indices, size_t vertexCount)
{
    constexpr uint32_t kUnused = UINT32_MAX;
    std::vector<uint32_t> renumbered(vertexCount, kUnused);
    std::vector<uint32_t> order;
    order.reserve(vertexCount);
    for (uint32_t& index : indices)
    {
        if (renumbered[index] == kUnused)
        {
            renumbered[index] = static_cast<uint32_t>(order.size());
            order.push_back(index);
        }
        index = renumbered[index];
    }
    for (uint32_t v = 0; v < vertexCount; ++v)
        if (renumbered[v] == kUnused)
            order.push_back(v);
    return order;
}

void MeshChunks::AddLevels(const std::vector<Vector3>& vertices, std::span<const Vector3> normals,
                           std::span<const Color> colors, std::vector<uint32_t>& indices,
                           std::vector<MeshChunk>& chunks)
{
    if (chunks.empty())
        return;
    const uint32_t total = chunks.back().first + chunks.back().count;
    const std::optional<GridShape> grid = FindGrid(vertices.size(), indices, total);
    if (!grid)
        return;
    if (normals.size() != vertices.size())
        normals = {};
    if (colors.size() != vertices.size())
        colors = {};
    const uint32_t quadColumns = grid->columns - 1;
    const std::vector<Attributes> attributes = AttributesOf(vertices, normals, colors);
    struct Candidate
    {
        std::vector<uint32_t> indices;
        MeshLevel level;
    };
    // Each chunk's levels are found on their own, on the helper threads too, and appended in chunk order.
    std::vector<std::vector<Candidate>> picked(chunks.size());
    WorkerPool::ParallelFor(
        chunks.size(),
        [&](size_t chunkIndex)
        {
            MeshChunk& chunk = chunks[chunkIndex];
            chunk.levels.clear();
            uint32_t r0 = UINT32_MAX, r1 = 0, c0 = UINT32_MAX, c1 = 0;
            for (uint32_t t = chunk.first / 3; t < (chunk.first + chunk.count) / 3; ++t)
            {
                const uint32_t quad = grid->quadOf[t];
                r0 = std::min(r0, quad / quadColumns);
                r1 = std::max(r1, quad / quadColumns + 1);
                c0 = std::min(c0, quad % quadColumns);
                c1 = std::max(c1, quad % quadColumns + 1);
            }
            if (chunk.count == 0 || static_cast<uint64_t>(r1 - r0) * (c1 - c0) * 6 != chunk.count)
                return;  // not one whole rectangle of quads
            // Every pair of steps that keeps the tolerances; then only those that no other pair beats with
            // both fewer triangles and a smaller error, finest first.
            // The longest edge of a coarse triangle between two lines it keeps next to each other, along rows
            // or along columns, over every line across: the widest stretch of the surface one triangle blurs.
            // Zero for a way whose every line is kept, which blurs nothing across them however long a step
            // looks.
            auto widestEdge = [&](bool rowLines, uint32_t a, uint32_t b, const std::vector<uint32_t>& lines,
                                  uint32_t from, uint32_t to)
            {
                auto at = [&](uint32_t line, uint32_t across)
                {
                    return vertices[rowLines ? static_cast<size_t>(line) * grid->columns + across
                                             : static_cast<size_t>(across) * grid->columns + line];
                };
                Vector3 span;
                float most = 0.0f;
                uint32_t last = a;
                for (size_t k = 0; k <= lines.size(); ++k)
                {
                    const uint32_t line = k < lines.size() ? lines[k] : b;
                    if (line - last > 1)
                        for (uint32_t across = from; across <= to; ++across)
                        {
                            const Vector3 edge = at(line, across) - at(last, across);
                            if (const float length = edge.SqrMagnitude(); length > most)
                            {
                                most = length;
                                span = edge;
                            }
                        }
                    last = line;
                }
                return span;
            };
            std::vector<Candidate> candidates;
            auto consider = [&](const std::vector<uint32_t>& rows, const std::vector<uint32_t>& columns)
            {
                if (rows.empty() || columns.empty())
                    return;
                Candidate candidate{CoarseBlock(*grid, r0, r1, c0, c1, rows, columns), {}};
                if (candidate.indices.size() >= chunk.count)
                    return;
                const LevelError error =
                    Measure(*grid, candidate.indices, attributes, !normals.empty(), !colors.empty());
                candidate.level.error = static_cast<float>(error.position);
                if (error.normal > kNormalTolerance || error.color > kColorTolerance)
                {
                    candidate.level.rowSpan = widestEdge(true, r0, r1, rows, c0, c1);
                    candidate.level.columnSpan = widestEdge(false, c0, c1, columns, r0, r1);
                }
                candidates.push_back(std::move(candidate));
            };
            // Even steps: the same both ways, or along one way only (a grid seen edge-on loses little).
            for (uint32_t step : {2u, 4u, 8u})
            {
                consider(InnerLines(r0, r1, step), InnerLines(c0, c1, step));
                consider(InnerLines(r0, r1, step), InnerLines(c0, c1, 1));
                consider(InnerLines(r0, r1, 1), InnerLines(c0, c1, step));
            }
            const uint32_t longest = kGridBlock / 2;
            const std::vector<uint32_t> fittedRows = FittedLines(
                *grid, true, r0, r1, c0, c1, longest, normals, colors, kNormalTolerance, kColorTolerance);
            const std::vector<uint32_t> fittedColumns = FittedLines(
                *grid, false, c0, c1, r0, r1, longest, normals, colors, kNormalTolerance, kColorTolerance);
            consider(fittedRows, InnerLines(c0, c1, 1));
            consider(InnerLines(r0, r1, 1), fittedColumns);
            consider(fittedRows, fittedColumns);

            std::stable_sort(candidates.begin(), candidates.end(),
                             [](const Candidate& a, const Candidate& b)
                             { return a.indices.size() > b.indices.size(); });
            // A level is left out when another is as good in every way: fewer or as many triangles, no more
            // error and no wider spans (of two alike, the first is kept).
            auto noWorse = [](const Candidate& a, const Candidate& b)
            {
                return a.indices.size() <= b.indices.size() && a.level.error <= b.level.error &&
                       a.level.rowSpan.Magnitude() <= b.level.rowSpan.Magnitude() &&
                       a.level.columnSpan.Magnitude() <= b.level.columnSpan.Magnitude();
            };
            std::vector<size_t> kept;
            for (size_t i = 0; i < candidates.size(); ++i)
            {
                const Candidate& candidate = candidates[i];
                bool beaten = false;
                for (size_t j = 0; j < candidates.size() && !beaten; ++j)
                    beaten = j != i && noWorse(candidates[j], candidate) &&
                             (j < i || !noWorse(candidate, candidates[j]));
                if (!beaten)
                    kept.push_back(i);
            }
            // At most kMaxLevels, spread from the finest to the coarsest: each costs index memory.
            for (size_t k = 0; k < std::min<size_t>(kept.size(), kMaxLevels); ++k)
            {
                const size_t pick = kept.size() <= kMaxLevels ? k : k * (kept.size() - 1) / (kMaxLevels - 1);
                picked[chunkIndex].push_back(std::move(candidates[kept[pick]]));
            }
        });
    size_t added = 0;
    for (const std::vector<Candidate>& levels : picked)
        for (const Candidate& candidate : levels)
            added += candidate.indices.size();
    indices.reserve(indices.size() + added);
    for (size_t chunkIndex = 0; chunkIndex < chunks.size(); ++chunkIndex)
    {
        for (const Candidate& candidate : picked[chunkIndex])
        {
            MeshLevel level = candidate.level;
            level.first = static_cast<uint32_t>(indices.size());
            level.count = static_cast<uint32_t>(candidate.indices.size());
            chunks[chunkIndex].levels.push_back(level);
            indices.insert(indices.end(), candidate.indices.begin(), candidate.indices.end());
        }
        std::vector<Candidate>().swap(picked[chunkIndex]);  // held twice no longer than it must be
    }
}

}  // namespace engine
